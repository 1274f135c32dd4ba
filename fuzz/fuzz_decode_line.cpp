#include "data/codir.h"

#include <cstddef>
#include <cstdint>
#include <string>

// decodeLine takes anything; what it returns must scramble and unscramble back to itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    std::string line(reinterpret_cast<const char*>(input), size);
    data::decodeLine(line);
    if (line.size() > size)
        __builtin_trap();
    std::string again = line;
    data::encodeLine(again);
    data::decodeLine(again);
    if (again != line)
        __builtin_trap();
    return 0;
}
