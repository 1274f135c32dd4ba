// lumrada-files: checks a test folder and moves questions between it and the learning platform's
// text formats. The access password is the tool's own, checked against the same stored hash.
#include "app/password_store.h"
#include "files_cli/commands.h"
#include "version.h"

#include <csignal>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

termios savedTerminal;
volatile std::sig_atomic_t echoOff = 0;

// An interrupt while the password is typed gives the terminal its echo back first.
void restoreAndRaise(int sig) {
    if (echoOff)
        ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Reads one line from standard input; false at the end of the input with nothing read.
bool readLine(std::string& line) {
    line.clear();
    line.reserve(256); // a password grows without leaving copies behind in freed memory
    char c = 0;
    bool any = false;
    while (true) {
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return any;
        any = true;
        if (c == '\n')
            break;
        line += c;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

class TerminalGate : public files_cli::AccessGate {
public:
    bool passwordSet() override { return store_.isSet(); }

    std::optional<std::string> readPassword() override {
        std::string typed;
        if (!::isatty(STDIN_FILENO)) {
            if (!readLine(typed))
                return std::nullopt;
            return typed;
        }
        std::cerr << "Пароль доступа «Лумрада»: " << std::flush;
        const bool quiet = ::tcgetattr(STDIN_FILENO, &savedTerminal) == 0;
        if (quiet) {
            termios silent = savedTerminal;
            silent.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL));
            std::signal(SIGINT, restoreAndRaise);
            std::signal(SIGTERM, restoreAndRaise);
            std::signal(SIGHUP, restoreAndRaise);
            echoOff = 1;
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
        }
        const bool read = readLine(typed);
        if (quiet) {
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
            echoOff = 0;
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGTERM, SIG_DFL);
            std::signal(SIGHUP, SIG_DFL);
        }
        std::cerr << '\n';
        if (!read)
            return std::nullopt;
        return typed;
    }

    bool verify(const std::string& typed) override { return store_.verify(QString::fromUtf8(typed)); }

private:
    PasswordStore store_;
};

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--version" || args[0] == "-v")) {
        std::cout << "lumrada-files " LUMRADA_VERSION "\n";
        return std::cout.flush() ? 0 : 1;
    }
    TerminalGate gate;
    return files_cli::run(args, std::cout, std::cerr, gate);
}
