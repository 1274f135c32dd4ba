#include "data/question_file.h"
#include "import/import_source.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Whatever the text holds, the numbered layout gives only questions the tool's writer accepts, in
// the order of their lines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(input), size);
    const auto read = import::readText(text, "fuzz.txt", import::SourceKind::NumberedText);
    if (!read.has_value())
        return 0;
    std::vector<data::TZapis> kept;
    int line = 0;
    for (const auto& q : read.value().questions) {
        if (q.place.number <= line)
            __builtin_trap();
        line = q.place.number;
        kept.push_back(q.question);
    }
    if (!data::validateQuestions(kept).has_value() && kept.size() <= 100)
        __builtin_trap();
    return 0;
}
