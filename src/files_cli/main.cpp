// lumrada-files: checks a test folder and moves questions between it and the learning platform's
// text formats. The access password is the tool's own, checked against the same stored hash.
#include "app/password_store.h"
#include "files_cli/commands.h"
#include "files_cli/console.h"
#include "print/paper_test.h"
#include "version.h"
#include "wording/cli_messages.h"

#include <QGuiApplication>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

class TerminalGate : public files_cli::AccessGate {
public:
    bool passwordSet() override { return store_.isSet(); }
    std::string damageMessage() override {
        return store_.state() == PasswordStore::State::Damaged ? store_.damageMessage().toStdString()
                                                               : std::string();
    }

    std::optional<std::string> readPassword() override {
        return console::readSecretLine(wording::passwordPrompt());
    }

    bool verify(const std::string& typed) override { return store_.verify(QString::fromUtf8(typed)); }

private:
    PasswordStore store_;
};

} // namespace

int main(int argc, char** argv) {
    console::prepare();
    const std::vector<std::string> args = console::arguments(argc, argv);
    if (args.size() == 1 && (args[0] == "--version" || args[0] == "-v")) {
        std::cout << "lumrada-files " LUMRADA_VERSION "\n";
        return std::cout.flush() ? 0 : 1;
    }
    // The test on paper paints with Qt Gui: its application lives for the command and goes before
    // the program's end.
    std::optional<QGuiApplication> gui;
    if (!args.empty() && args[0] == "print") {
        print::prepareGuiPlatform();
        gui.emplace(argc, argv);
    }
    TerminalGate gate;
    return files_cli::run(args, std::cout, std::cerr, gate);
}
