#include "data/journal.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The journal reader on any bytes: it keeps a prefix of whole records, and what it keeps reads back
// the same when written again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(input), size);
    const data::JournalReadResult read = data::parseJournal(bytes);
    if (read.wholeBytes > bytes.size() || (read.header && read.wholeBytes < data::journalHeader().size()))
        __builtin_trap();
    if (read.header) {
        std::string again = data::journalHeader();
        for (const data::JournalRecord& r : read.records)
            again += data::journalLine(r);
        if (again != bytes.substr(0, read.wholeBytes))
            __builtin_trap();
    }
    const data::JournalReplay replay = data::replayJournal(read.records);
    const data::JournalContents& c = replay.contents;
    if (c.questions.size() > std::size_t(data::maxQuestions))
        __builtin_trap();
    for (const data::TZapis& q : c.questions)
        if (q.answerCount > data::maxAnswers)
            __builtin_trap();
    // Written out afresh, the contents replay to themselves.
    if (replay.complete) {
        const auto records = data::journalChanges({}, c);
        if (data::replayJournal(records).contents != c)
            __builtin_trap();
    }
    return 0;
}
