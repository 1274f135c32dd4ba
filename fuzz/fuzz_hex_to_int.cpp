#include "data/color1.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    try {
        data::hexToInt(std::string_view(reinterpret_cast<const char*>(input), size));
    } catch (const data::ConversionError&) {
    }
    return 0;
}
