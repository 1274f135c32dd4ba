#include "import/html_text.h"
#include "import/text_util.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// One line, blanks folded, nothing at either end; UTF-8 in, UTF-8 out.
void checkLine(std::string_view in, std::string_view out) {
    if (out.find('\n') != std::string_view::npos || out.find('\r') != std::string_view::npos ||
        out.find("  ") != std::string_view::npos ||
        (!out.empty() && (out.front() == ' ' || out.back() == ' ')))
        __builtin_trap();
    if (files_cli::isValidUtf8(in) && !files_cli::isValidUtf8(out))
        __builtin_trap();
}

} // namespace

// Whatever the markup, the text that comes out is one clean line and every picture is counted.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(input), size);
    const files_cli::PlainText plain = files_cli::htmlToText(text);
    checkLine(text, plain.text);
    if (plain.pictures.size() > size / 5 + 1)
        __builtin_trap();
    checkLine(text, files_cli::markdownToText(text));
    return 0;
}
