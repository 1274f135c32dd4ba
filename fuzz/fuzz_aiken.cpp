#include "data/question_file.h"
#include "import/aiken.h"
#include "import/convert.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Whatever the text holds, every question read has at least one right answer among at least two,
// and every question the import keeps is one the tool's writer accepts, with several right answers
// exactly when more than one was named.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(input), size);
    const files_cli::SourceParse parsed = files_cli::parseAiken(text);
    std::vector<data::TZapis> kept;
    for (const auto& source : parsed.questions) {
        int right = 0;
        for (const auto& a : source.answers)
            right += a.weight == 100 ? 1 : 0;
        if (source.answers.size() < 2 || right < 1 || source.line < 1)
            __builtin_trap();
        auto c = files_cli::convertForImport(source);
        if (c.has_value()) {
            if (c.value().question.severalRight != (right > 1 ? 1 : 0))
                __builtin_trap();
            kept.push_back(c.value().question);
        }
    }
    for (const auto& p : parsed.problems) {
        if (p.line < 1 || p.reason.empty())
            __builtin_trap();
    }
    if (!data::validateQuestions(kept).has_value())
        __builtin_trap();
    return 0;
}
