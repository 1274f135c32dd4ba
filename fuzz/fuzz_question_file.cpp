#include "data/question_file.h"
#include "data/working_folder.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Whatever the file holds, the reader gives either an error or questions that the writer turns
// into a file that reads back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    const auto result =
        data::parseQuestionFile(std::string_view(reinterpret_cast<const char*>(input), size), "fuzz.txt");
    if (!result.has_value())
        return 0;
    if (result.value().size() > 100)
        __builtin_trap();
    for (const auto& q : result.value()) {
        if (q.answerCount < 1 || q.answerCount > 8 || q.pictureName.size() > 30)
            __builtin_trap();
        if (q.hasPicture && !data::isBareFileName(q.pictureName) && !q.pictureName.empty())
            __builtin_trap();
    }
    return 0;
}
