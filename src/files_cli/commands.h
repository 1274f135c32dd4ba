// The subcommands of lumrada-files and their arguments.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace files_cli {

inline constexpr int exitOk = 0;       // all is well
inline constexpr int exitProblems = 1; // problems found, or the work refused
inline constexpr int exitUsage = 2;    // wrong use

// The tool's access password, asked before the questions are revealed or changed.
class AccessGate {
public:
    virtual ~AccessGate() = default;
    // Whether a password has been chosen in the tool.
    virtual bool passwordSet() = 0;
    // When the stored password is damaged: what is wrong and how to reset it, as the window says it;
    // empty when it is sound or not chosen.
    virtual std::string damageMessage() = 0;
    // The typed password; nothing when none could be read.
    virtual std::optional<std::string> readPassword() = 0;
    virtual bool verify(const std::string& typed) = 0;
};

std::string helpText();

// Runs the command line (without the program's name). Findings and reports go to out, except for
// export, whose output may be out: its report goes to err, as do all errors.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, AccessGate& gate);

} // namespace files_cli
