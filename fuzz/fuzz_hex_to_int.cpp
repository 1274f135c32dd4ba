#include "data/color1.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        lumrada::hexToInt(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const lumrada::ConversionError&) {
    }
    return 0;
}
