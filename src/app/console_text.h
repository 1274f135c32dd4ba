// Where lumrada's answers to --help and --version go, one implementation per system
// (console_text_posix.cpp, console_text_windows.cpp).
#pragma once

#include <QByteArray>

// Writes UTF-8 text to standard output and reports whether all of it went out. On Windows the
// program has no console of its own (it is a window program): a redirected output gets the bytes
// unchanged, else the text goes to the console that the program was started from, if any.
bool writeConsoleText(const QByteArray& utf8);
