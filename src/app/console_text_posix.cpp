/*
 * Writes the bytes unchanged through C stdio and flushes even after a short write, so buffered
 * failures count too.
 */
#include "app/console_text.h"

#include <cstdio>

bool writeConsoleText(const QByteArray& utf8) {
    const std::size_t size = std::size_t(utf8.size());
    const bool written = std::fwrite(utf8.constData(), 1, size, stdout) == size;
    return std::fflush(stdout) == 0 && written;
}
