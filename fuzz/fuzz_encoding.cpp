#include "import/encoding.h"
#include "import/text_util.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Whatever the bytes and whichever encoding is asked for, the outcome is a refusal with a reason
// or valid UTF-8 with the name of its encoding; valid UTF-8 without NUL bytes or mark is taken as it is.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(input), size);
    using files_cli::InputEncoding;
    for (const std::optional<InputEncoding> forced :
         {std::optional<InputEncoding>{}, std::optional{InputEncoding::Utf8},
          std::optional{InputEncoding::Cp1251}, std::optional{InputEncoding::Utf16}}) {
        const files_cli::Decoded d = files_cli::decodeInput(bytes, forced);
        if (!d.has_value())
            continue;
        if (!files_cli::isValidUtf8(d.value().text) || d.value().encoding.empty())
            __builtin_trap();
    }
    const bool plain = files_cli::isValidUtf8(bytes) && bytes.find('\0') == std::string_view::npos &&
                       bytes.substr(0, 3) != "\xEF\xBB\xBF" && bytes.substr(0, 2) != "\xFF\xFE" &&
                       bytes.substr(0, 2) != "\xFE\xFF";
    if (plain) {
        const files_cli::Decoded d = files_cli::decodeInput(bytes);
        if (!d.has_value() || d.value().text != bytes || d.value().encoding != "UTF-8")
            __builtin_trap();
    }
    return 0;
}
