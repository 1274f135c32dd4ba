#include "data/codir.h"

#include <cstddef>
#include <cstdint>
#include <string>

// decodeLine takes anything; what it returns must scramble and unscramble back to itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string line(reinterpret_cast<const char*>(data), size);
    lumrada::decodeLine(line);
    if (line.size() > size)
        __builtin_trap();
    std::string again = line;
    lumrada::encodeLine(again);
    lumrada::decodeLine(again);
    if (again != line)
        __builtin_trap();
    return 0;
}
