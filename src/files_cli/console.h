// The console of lumrada-files, one implementation per system (console_posix.cpp,
// console_windows.cpp): arguments and output in UTF-8, the same bytes on every system, and a
// password read without echo.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// Makes standard output and error carry UTF-8 unchanged (Windows: the console shows UTF-8, and no
// line end becomes CR LF, so a redirected output holds the same bytes as on Linux).
void prepare();

// The command-line arguments after the program's name, in UTF-8 (Windows: from the UTF-16 command
// line, whatever the ANSI code page).
std::vector<std::string> arguments(int argc, char** argv);

// One line of standard input without its line end; nothing at the end of the input with nothing
// read. At a terminal the prompt goes to standard error and what is typed is not shown.
std::optional<std::string> readSecretLine(std::string_view prompt);

} // namespace console
