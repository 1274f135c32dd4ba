/*
 * Takes arbitrary bytes through a round trip: they are parsed as GIFT, converted to Windows-1251
 * records, exported to GIFT again and parsed a second time. Questions the import refuses drop out
 * early, so later stages see only the kept records. The final comparison pairs questions by index,
 * so it relies on every stage keeping their order. A broken rule traps, which the fuzzer reports
 * as a crash.
 */
#include "data/cp1251.h"
#include "data/question_file.h"
#include "import/convert.h"
#include "import/gift.h"
#include "import/text_util.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Whatever the text holds, every question that the import keeps is one the tool's writer accepts,
// and written back as GIFT it reads back with the same texts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(input), size);
    const files_cli::SourceParse parsed = files_cli::parseGift(text);
    std::vector<data::TZapis> kept;
    for (const auto& source : parsed.questions) {
        auto c = files_cli::convertForImport(source);
        // A refusal is an allowed outcome, so it is skipped and not trapped.
        if (!c.has_value())
            continue;
        const auto& q = c.value().question;
        if (q.answerCount < 1 || q.answerCount > 8 || q.hasPicture)
            __builtin_trap();
        for (int j = 1; j <= q.answerCount; ++j) {
            if (q.points[std::size_t(j)] > 10)
                __builtin_trap();
        }
        kept.push_back(q);
    }
    if (!data::validateQuestions(kept).has_value())
        __builtin_trap();

    files_cli::ExportCategory category{"fuzz", {}};
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // Unlike on import, a refusal here is a failure: whatever was kept must be exportable.
        auto e = files_cli::convertForExport(kept[i], "q" + std::to_string(i + 1));
        if (!e.has_value())
            __builtin_trap();
        category.questions.push_back(e.value().question);
    }
    const files_cli::SourceParse again = files_cli::parseGift(files_cli::writeGift({category}));
    // The counts must agree before the loop below indexes both lists with one i.
    if (!again.problems.empty() || again.questions.size() != kept.size())
        __builtin_trap();
    // The text as it goes out: UTF-8, without the characters XML cannot carry, trimmed.
    auto outgoing = [](const std::string& bytes) {
        const std::string safe = files_cli::xmlSafe(data::cp1251ToUtf8(bytes));
        return std::string(files_cli::trim(safe));
    };
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const std::string expected = outgoing(kept[i].questionText);
        if (again.questions[i].text != expected || again.questions[i].answers.size() != kept[i].answerCount)
            __builtin_trap();
        for (std::size_t j = 0; j < again.questions[i].answers.size(); ++j) {
            // Record answers count from 1 and parsed ones from 0, so parsed answer 0 is compared
            // with record answer 1.
            const std::string answer = outgoing(kept[i].answers[j + 1]);
            if (again.questions[i].answers[j].text != answer)
                __builtin_trap();
        }
    }
    return 0;
}
