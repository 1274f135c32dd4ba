#include "data/settings_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    if (size == 0)
        return 0;
    const int mode = input[0] % 3;
    const auto result = data::parseSettingsFile(
        std::string_view(reinterpret_cast<const char*>(input + 1), size - 1), "bio_0.txt", mode);
    if (!result.has_value())
        return 0;
    const auto& s = result.value().settings;
    if (!s.levelCount || *s.levelCount < 2 || *s.levelCount > 10 || s.count < 0 || s.count > 20)
        __builtin_trap();
    // A level never set is stored as 0 and read as 0; the window's field shows it as 1, its minimum.
    for (int i = 1; i <= *s.levelCount; ++i) {
        const int p = s.levels[static_cast<std::size_t>(i)].percent;
        if (p < 0 || p > 100)
            __builtin_trap();
    }
    return 0;
}
