#include "files_cli/console.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace console {

namespace {

std::string toUtf8(const wchar_t* text, int length) {
    if (length == 0)
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

HANDLE input = INVALID_HANDLE_VALUE;
DWORD savedMode = 0;
volatile LONG echoOff = 0;

// Ctrl+C or a closed console while the password is typed gives the console its echo back first;
// the default handling then ends the program.
BOOL WINAPI restoreEcho(DWORD) {
    if (::InterlockedExchange(&echoOff, 0))
        ::SetConsoleMode(input, savedMode);
    return FALSE;
}

// One line of bytes from a pipe or a file; false at the end with nothing read.
bool readByteLine(std::string& line) {
    line.clear();
    line.reserve(256);
    bool any = false;
    char c = 0;
    while (::_read(0, &c, 1) == 1) {
        any = true;
        if (c == '\n')
            break;
        line += c;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any;
}

} // namespace

void prepare() {
    ::SetConsoleOutputCP(CP_UTF8);
    std::fflush(stdout);
    std::fflush(stderr);
    ::_setmode(_fileno(stdout), _O_BINARY);
    ::_setmode(_fileno(stderr), _O_BINARY);
    ::_setmode(_fileno(stdin), _O_BINARY);
}

std::vector<std::string> arguments(int, char**) {
    std::vector<std::string> args;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr)
        return args;
    for (int i = 1; i < count; ++i)
        args.push_back(toUtf8(wide[i], static_cast<int>(::wcslen(wide[i]))));
    ::LocalFree(wide);
    return args;
}

std::optional<std::string> readSecretLine(std::string_view prompt) {
    input = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    std::string typed;
    if (input == INVALID_HANDLE_VALUE || input == nullptr || !::GetConsoleMode(input, &mode)) {
        if (!readByteLine(typed))
            return std::nullopt;
        return typed;
    }
    std::cerr << prompt << std::flush;
    savedMode = mode;
    ::SetConsoleCtrlHandler(restoreEcho, TRUE);
    ::InterlockedExchange(&echoOff, 1);
    ::SetConsoleMode(input, (mode | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT) & ~DWORD(ENABLE_ECHO_INPUT));
    // Read as UTF-16, so that a Cyrillic password arrives whatever the console's code page.
    std::wstring wide;
    wide.reserve(256);
    bool any = false;
    wchar_t buffer[64];
    for (;;) {
        DWORD n = 0;
        if (!::ReadConsoleW(input, buffer, 64, &n, nullptr) || n == 0)
            break;
        any = true;
        const std::wstring_view chunk(buffer, n);
        const std::size_t end = chunk.find(L'\n');
        wide.append(chunk.substr(0, end));
        if (end != std::wstring_view::npos)
            break;
    }
    if (::InterlockedExchange(&echoOff, 0))
        ::SetConsoleMode(input, savedMode);
    ::SetConsoleCtrlHandler(restoreEcho, FALSE);
    std::cerr << '\n';
    if (!wide.empty() && wide.back() == L'\r')
        wide.pop_back();
    typed = toUtf8(wide.data(), static_cast<int>(wide.size()));
    ::SecureZeroMemory(wide.data(), wide.size() * sizeof(wchar_t));
    ::SecureZeroMemory(buffer, sizeof buffer);
    if (!any)
        return std::nullopt;
    return typed;
}

} // namespace console
