#include "data/color1.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(input), size);
    const auto value = data::hexToInt(text);
    // An error names a character of the text that is no accepted digit.
    if (!value.has_value() && text.find(value.error().character) == std::string_view::npos)
        __builtin_trap();
    return 0;
}
