#include "files_cli/console.h"

#include <cerrno>
#include <csignal>
#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace console {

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

} // namespace

void prepare() {}

std::vector<std::string> arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::optional<std::string> readSecretLine(std::string_view prompt) {
    std::string typed;
    if (!::isatty(STDIN_FILENO)) {
        if (!readLine(typed))
            return std::nullopt;
        return typed;
    }
    std::cerr << prompt << std::flush;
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

} // namespace console
