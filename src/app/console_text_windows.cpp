#include "app/console_text.h"

#include <QString>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

bool writeToConsole(HANDLE console, const QByteArray& utf8) {
    const std::wstring text = QString::fromUtf8(utf8).toStdWString();
    DWORD written = 0;
    return ::WriteConsoleW(console, text.data(), DWORD(text.size()), &written, nullptr) != FALSE &&
           written == DWORD(text.size());
}

bool writeToFile(HANDLE file, const QByteArray& utf8) {
    DWORD written = 0;
    return ::WriteFile(file, utf8.constData(), DWORD(utf8.size()), &written, nullptr) != FALSE &&
           written == DWORD(utf8.size());
}

} // namespace

bool writeConsoleText(const QByteArray& utf8) {
    // Redirected to a file or a pipe: the handle is there, and gets the same bytes as on Linux.
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (out != nullptr && out != INVALID_HANDLE_VALUE && ::GetFileType(out) != FILE_TYPE_UNKNOWN)
        return ::GetConsoleMode(out, &mode) ? writeToConsole(out, utf8) : writeToFile(out, utf8);
    // Started from a console window: write there. The console's shell does not wait for a window
    // program, so the text appears after its prompt; a new line first keeps it apart.
    if (!::AttachConsole(ATTACH_PARENT_PROCESS))
        return true; // started from Explorer or a shortcut: nowhere to write, nothing lost
    const HANDLE console =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return false;
    const bool written = writeToConsole(console, "\n" + utf8);
    ::CloseHandle(console);
    ::FreeConsole();
    return written;
}
