/*
 * Keeps work in progress as a log of text records and rebuilds it from them. journalChanges
 * compares two states and yields records, JournalWriter appends them as lines with a length and a
 * CRC, parseJournal takes back the lines up to the first bad one, and replayJournal applies them
 * in order. A payload has no field names, so each encoder and its decoder must handle the same
 * fields in the same order. The writer needs a successful start before it can append, and after a
 * failed write or flush it refuses further work.
 */
#include "data/journal.h"

#include "data/atomic_file.h"
#include "data/file_system.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace data {

namespace {

// First word of the header line. parseJournal compares the whole header, version included, so a
// journal of another version yields no records.
constexpr std::string_view kMagic = "LUMRADA-JOURNAL";
// A record longer than this is no record of ours (a whole settings record is a few kilobytes).
constexpr std::size_t kMaxPayload = 1 << 22;

// Entry n is the CRC remainder of the single byte n: eight steps, one for each bit, shifting right
// and applying the reflected CRC-32 polynomial when a 1 falls out. crcUpdate can then take a whole
// byte in one lookup.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

// Carries a running CRC over more bytes. The inversions at the start and the end are left to the
// callers, so that several pieces can be chained as if they were one.
std::uint32_t crcUpdate(std::uint32_t crc, std::string_view bytes) {
    for (const char ch : bytes)
        crc = kCrcTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    return crc;
}

// The kind is covered together with the payload, so a record whose letter was changed fails the
// check too. The result equals crc32 of the letter followed by the payload.
std::uint32_t recordCrc(char kind, std::string_view payload) {
    std::uint32_t crc = 0xFFFFFFFFu;
    crc = crcUpdate(crc, std::string_view(&kind, 1));
    crc = crcUpdate(crc, payload);
    return crc ^ 0xFFFFFFFFu;
}

// ----- fields of a payload: "<length>:<bytes>" -----

class Fields {
public:
    // The length counts bytes, so the text may itself hold colons or line breaks without escaping:
    // "abc" becomes "3:abc" and an empty text "0:".
    void text(std::string_view s) {
        out_ += std::to_string(s.size());
        out_ += ':';
        out_ += s;
    }
    // Numbers are stored as text fields as well: -1 becomes "2:-1".
    void number(std::int64_t n) { text(std::to_string(n)); }
    // Moves the payload out, so it is the last call on the object.
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// Takes fields off the front of a payload in the order Fields wrote them. It holds a view, so the
// payload must outlive it. After a false the position is not to be relied on: number may already
// have consumed the field it refuses.
class FieldReader {
public:
    explicit FieldReader(std::string_view in) : in_(in) {}

    bool text(std::string& out) {
        std::size_t length = 0;
        const auto [end, ec] = std::from_chars(in_.data(), in_.data() + in_.size(), length);
        // The test for the end of the input comes before *end is read. Missing digits, a length
        // that overflows and a missing colon all land here.
        if (ec != std::errc() || end == in_.data() || end == in_.data() + in_.size() || *end != ':')
            return false;
        const std::size_t digits = std::size_t(end - in_.data());
        // Compared by subtraction, since adding a huge length to the offset could overflow. For
        // "3:abc" it is 5 - 1 - 1 = 3, just enough for the 3 bytes announced.
        if (in_.size() - digits - 1 < length)
            return false;
        out.assign(in_.substr(digits + 1, length));
        in_.remove_prefix(digits + 1 + length);
        return true;
    }
    // Both limits are inclusive. The whole field must be the number, so "12x" is refused, and out
    // is set only on success.
    bool number(std::int64_t& out, std::int64_t low, std::int64_t high) {
        std::string s;
        if (!text(s) || s.empty())
            return false;
        std::int64_t n = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        if (ec != std::errc() || end != s.data() + s.size() || n < low || n > high)
            return false;
        out = n;
        return true;
    }
    // The cast comes after the range check, so low and high must lie within what T can hold.
    template <typename T> bool small(T& out, std::int64_t low, std::int64_t high) {
        std::int64_t n = 0;
        if (!number(n, low, high))
            return false;
        out = static_cast<T>(n);
        return true;
    }
    // Decoders end with this: bytes left over mean that the payload does not have the expected
    // layout, and the record is refused.
    bool done() const { return in_.empty(); }

private:
    std::string_view in_;
};

// Mirrors settingsRecord field by field. On false, s may be partly filled, which is why
// replayJournal decodes into a local object.
bool decodeSettings(std::string_view payload, Settings& s) {
    FieldReader r(payload);
    std::int64_t levelCount = 0;
    std::int64_t topics = 0;
    if (!r.text(s.title) || !r.text(s.iconNo) || !r.text(s.mainColor) || !r.text(s.barColor) ||
        !r.text(s.centerColor) || !r.text(s.password) || !r.small(s.fileCount, 0, 1000) ||
        !r.text(s.description) || !r.number(levelCount, -1, 1000))
        return false;
    // settingsRecord writes -1 when there is no level count; here it becomes an empty optional
    // again, distinct from a count of 0.
    s.levelCount.reset();
    if (levelCount >= 0)
        s.levelCount = int(levelCount);
    // Levels are numbered from 1; slot 0 of the array is not stored.
    for (int i = 1; i <= maxLevels; ++i) {
        GradeLevel& g = s.levels[std::size_t(i)];
        if (!r.text(g.name) || !r.text(g.message) || !r.small(g.percent, -1000, 1000) || !r.text(g.picture))
            return false;
    }
    if (!r.small(s.mode, -1, 2) || !r.small(s.count, -1000, 1000) || !r.number(topics, 0, 100000))
        return false;
    // The count was limited to 100000 above, before this allocation, so a wrong number cannot ask
    // for unbounded memory.
    s.topics.assign(std::size_t(topics), std::string());
    for (std::string& t : s.topics)
        if (!r.text(t))
            return false;
    return r.done();
}

// Mirrors stateRecord. The limits are part of the format: a page number above 4 makes the record
// invalid, so a new page needs a wider range here.
bool decodeState(std::string_view payload, JournalState& s) {
    FieldReader r(payload);
    int page = 0;
    if (!r.small(s.mode, -1, 1) || !r.small(page, 0, 4) || !r.small(s.shown, 0, maxQuestions + 1) ||
        !r.small(s.fileNo, 0, 100000) || !r.text(s.prefix) || !r.small(s.nextFileNum, 0, 100000) ||
        !r.small(s.picNum, 0, 1000000000) || !r.small(s.fileCount, 0, 1000) || !r.text(s.editedFile) ||
        !r.number(s.editedSize, -1, INT64_MAX) || !r.number(s.editedTime, INT64_MIN + 1, INT64_MAX))
        return false;
    s.page = JournalPage(page);
    return r.done();
}

// The fields of a question after its number, in a question record and a draft alike.
bool takeQuestion(FieldReader& r, TZapis& q) {
    // Whether the payload ends after these fields is checked by the callers, not here.
    if (!r.text(q.questionText) || !r.small(q.answerCount, 0, maxAnswers) || !r.small(q.severalRight, 0, 1))
        return false;
    for (int j = 1; j <= maxAnswers; ++j)
        if (!r.text(q.answers[std::size_t(j)]) || !r.small(q.points[std::size_t(j)], 0, 255))
            return false;
    return r.small(q.hasPicture, 0, 1) && r.text(q.pictureName);
}

// All maxAnswers slots are written whatever answerCount says, so a question has 5 + 2 * maxAnswers
// fields. Changing maxAnswers therefore changes the format, and takeQuestion must follow any
// change of order.
void putQuestion(Fields& f, const TZapis& q) {
    f.text(q.questionText);
    f.number(q.answerCount);
    f.number(q.severalRight);
    for (int j = 1; j <= maxAnswers; ++j) {
        f.text(q.answers[std::size_t(j)]);
        f.number(q.points[std::size_t(j)]);
    }
    f.number(q.hasPicture);
    f.text(q.pictureName);
}

// Question numbers start at 1; replayJournal subtracts 1 for the index, so a 0 must be refused
// here.
bool decodeQuestion(std::string_view payload, int& number, TZapis& q) {
    FieldReader r(payload);
    return r.small(number, 1, maxQuestions) && takeQuestion(r, q) && r.done();
}

bool decodeDraft(std::string_view payload, JournalDraft& d) {
    FieldReader r(payload);
    int page = 0;
    // The page is read as a plain number and becomes a DraftPage only after its range is checked.
    if (!r.small(page, 0, 2) || !takeQuestion(r, d.question) || !r.done())
        return false;
    d.page = DraftPage(page);
    return true;
}

} // namespace

// The usual CRC-32: "123456789" gives cbf43926.
std::uint32_t crc32(std::string_view bytes) {
    return crcUpdate(0xFFFFFFFFu, bytes) ^ 0xFFFFFFFFu;
}

std::string journalHeader() {
    return std::string(kMagic) + " " + std::to_string(journalVersion) + "\n";
}

// Builds the line that readRecord takes apart. A count record for 3 questions has the payload
// "1:3" and becomes "N 3 <crc> 1:3" with a line break.
std::string journalLine(const JournalRecord& record) {
    // Eight digits and the closing zero; %08x pads with zeros because takeCrc expects exactly
    // eight digits.
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", recordCrc(record.kind, record.payload));
    std::string line;
    // The largest accepted payload has a 7-digit length, so the frame takes 2 + 8 + 9 + 1 = 20
    // bytes and 24 leaves room.
    line.reserve(record.payload.size() + 24);
    line += record.kind;
    line += ' ';
    line += std::to_string(record.payload.size());
    line += ' ';
    line += crc;
    line += ' ';
    line += record.payload;
    line += '\n';
    return line;
}

namespace {

// The fields of a record line, each taken from the front of rest as the writer puts it; false
// when the field is not so.

// The kind, a capital letter, and its blank.
bool takeKind(std::string_view& rest, char& kind) {
    if (rest.size() < 2 || rest[0] < 'A' || rest[0] > 'Z' || rest[1] != ' ')
        return false;
    kind = rest[0];
    rest.remove_prefix(2);
    return true;
}

// The payload's length in decimal without leading zeros, at most kMaxPayload, and its blank.
bool takeLength(std::string_view& rest, std::size_t& length) {
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), length);
    const std::size_t digits = std::size_t(end - rest.data());
    // "07" is refused, as std::to_string does not write lengths so. The comparison of digits with
    // the size must stand before rest[digits] is read.
    if (ec != std::errc() || digits == 0 || digits > 8 || (digits > 1 && rest[0] == '0') ||
        length > kMaxPayload || digits >= rest.size() || rest[digits] != ' ')
        return false;
    rest.remove_prefix(digits + 1);
    return true;
}

// The CRC as eight lowercase hexadecimal digits, and its blank.
bool takeCrc(std::string_view& rest, std::uint32_t& crc) {
    if (rest.size() < 9 || rest[8] != ' ')
        return false;
    crc = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const char c = rest[i];
        // Capital letters give -1 as well, since journalLine writes lowercase.
        const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (v < 0)
            return false;
        // Each digit moves the earlier ones up by four bits: "1a" gives 1, then 16 + 10 = 26.
        crc = (crc << 4) | std::uint32_t(v);
    }
    rest.remove_prefix(9);
    return true;
}

// The record line at the front of line: "<kind> <length> <crc> <payload>\n", its CRC matching.
// used is set to the line's size.
std::optional<JournalRecord> readRecord(std::string_view line, std::size_t& used) {
    std::string_view rest = line;
    char kind = 0;
    std::size_t length = 0;
    std::uint32_t crc = 0;
    if (!takeKind(rest, kind) || !takeLength(rest, length) || !takeCrc(rest, crc))
        return std::nullopt;
    // A record cut off by a crash usually fails here: the payload and its line break must both be
    // present. The line break is looked for at the announced length, because the payload may
    // contain others.
    if (rest.size() < length + 1 || rest[length] != '\n')
        return std::nullopt;
    const std::string_view payload = rest.substr(0, length);
    if (recordCrc(kind, payload) != crc)
        return std::nullopt;
    // rest still points into line, so the distance between them is the size of the fields before
    // the payload. For "N 3 <crc> 1:3" it is 13, and used becomes 13 + 3 + 1 = 17.
    used = std::size_t(rest.data() - line.data()) + length + 1;
    return JournalRecord{kind, std::string(payload)};
}

} // namespace

// Stops at the first record that does not read, since a wrong length leaves no sure place to
// resume. wholeBytes marks the end of the last good record, so the intact front of the file can be
// told from its tail.
JournalReadResult parseJournal(std::string_view bytes) {
    JournalReadResult result;
    const std::string header = journalHeader();
    if (bytes.substr(0, header.size()) != header) {
        // An empty file has no header either, but does not count as damaged.
        result.damaged = !bytes.empty();
        return result;
    }
    result.header = true;
    std::size_t at = header.size();
    result.wholeBytes = at;
    while (at < bytes.size()) {
        std::size_t used = 0;
        std::optional<JournalRecord> record = readRecord(bytes.substr(at), used);
        if (!record)
            break;
        result.records.push_back(std::move(*record));
        at += used;
        result.wholeBytes = at;
    }
    result.damaged = result.wholeBytes < bytes.size();
    return result;
}

// The kind letters given by the functions from here on are the cases of replayJournal; a new kind
// needs both.
JournalRecord folderRecord(std::string_view folder) {
    Fields f;
    f.text(folder);
    return {'F', f.take()};
}

JournalRecord settingsRecord(const Settings& s) {
    Fields f;
    f.text(s.title);
    f.text(s.iconNo);
    f.text(s.mainColor);
    f.text(s.barColor);
    f.text(s.centerColor);
    f.text(s.password);
    f.number(s.fileCount);
    f.text(s.description);
    f.number(s.levelCount ? *s.levelCount : -1);
    for (int i = 1; i <= maxLevels; ++i) {
        const GradeLevel& g = s.levels[std::size_t(i)];
        f.text(g.name);
        f.text(g.message);
        f.number(g.percent);
        f.text(g.picture);
    }
    f.number(s.mode);
    f.number(s.count);
    // The number of topics goes before them, as decodeSettings must know how many fields to take.
    f.number(std::int64_t(s.topics.size()));
    for (const std::string& t : s.topics)
        f.text(t);
    return {'S', f.take()};
}

JournalRecord stateRecord(const JournalState& s) {
    Fields f;
    f.number(s.mode);
    f.number(int(s.page));
    f.number(s.shown);
    f.number(s.fileNo);
    f.text(s.prefix);
    f.number(s.nextFileNum);
    f.number(s.picNum);
    f.number(s.fileCount);
    f.text(s.editedFile);
    f.number(s.editedSize);
    f.number(s.editedTime);
    return {'W', f.take()};
}

// Holds the whole question, not the difference, so the latest record for a number replaces the
// earlier ones.
JournalRecord questionRecord(int number, const TZapis& q) {
    Fields f;
    f.number(number);
    putQuestion(f, q);
    return {'Q', f.take()};
}

JournalRecord draftRecord(const JournalDraft& d) {
    Fields f;
    f.number(int(d.page));
    putQuestion(f, d.question);
    return {'D', f.take()};
}

// Question records can only change or lengthen the list on replay; this one is what shortens it
// after questions were removed.
JournalRecord countRecord(int count) {
    Fields f;
    f.number(count);
    return {'N', f.take()};
}

// Applies the records in order, a later one of a kind replacing the earlier. It stops at the first
// payload that cannot be decoded and keeps what was applied until then, with complete set to
// false.
JournalReplay replayJournal(std::span<const JournalRecord> records) {
    JournalReplay replay;
    JournalContents& c = replay.contents;
    for (const JournalRecord& record : records) {
        bool ok = false;
        switch (record.kind) {
        case 'F': {
            FieldReader r(record.payload);
            ok = r.text(c.folder) && r.done();
            break;
        }
        case 'S': {
            Settings s;
            ok = decodeSettings(record.payload, s);
            if (ok)
                c.settings = std::move(s);
            break;
        }
        case 'W': {
            JournalState s;
            ok = decodeState(record.payload, s);
            if (ok)
                c.state = std::move(s);
            break;
        }
        case 'Q': {
            int number = 0;
            TZapis q;
            ok = decodeQuestion(record.payload, number, q);
            if (ok) {
                // A number beyond the end lengthens the list, and the gap is filled with default
                // questions: number 5 on a list of 2 leaves 3 and 4 blank until their own records
                // come.
                if (c.questions.size() < std::size_t(number))
                    c.questions.resize(std::size_t(number));
                c.questions[std::size_t(number - 1)] = std::move(q);
            }
            break;
        }
        case 'D': {
            JournalDraft d;
            ok = decodeDraft(record.payload, d);
            if (ok)
                c.draft = std::move(d);
            break;
        }
        case 'N': {
            FieldReader r(record.payload);
            int count = 0;
            ok = r.small(count, 0, maxQuestions) && r.done();
            if (ok)
                c.questions.resize(std::size_t(count));
            break;
        }
        // An unknown kind leaves ok false and so ends the replay; it is not skipped.
        default:
            break;
        }
        if (!ok) {
            replay.complete = false;
            // Outside the switch, so this leaves the loop over the records.
            break;
        }
    }
    return replay;
}

std::vector<JournalRecord> journalChanges(const JournalContents& before, const JournalContents& now) {
    return journalChanges(before, now, now.questions);
}

// Takes the questions from the span and does not look at now.questions, so a caller can compare a
// list held elsewhere without copying it into now. Replaying the result on top of before brings
// its questions to those of the span.
std::vector<JournalRecord> journalChanges(const JournalContents& before, const JournalContents& now,
                                          std::span<const TZapis> questions) {
    std::vector<JournalRecord> out;
    if (now.folder != before.folder)
        out.push_back(folderRecord(now.folder));
    // Settings that are absent now produce no record; the journal has no way to take settings
    // back.
    if (now.settings && now.settings != before.settings)
        out.push_back(settingsRecord(*now.settings));
    for (std::size_t i = 0; i < questions.size(); ++i)
        if (i >= before.questions.size() || before.questions[i] != questions[i])
            out.push_back(questionRecord(int(i + 1), questions[i]));
    // Comes after the question records, so that the final length holds. Going from 5 questions to
    // 3 with the second changed gives Q for number 2 and then N with 3.
    if (questions.size() != before.questions.size())
        out.push_back(countRecord(int(questions.size())));
    if (now.draft != before.draft)
        out.push_back(draftRecord(now.draft));
    // The state last: a journal cut after it holds the values that it points at.
    if (now.state && now.state != before.state)
        out.push_back(stateRecord(*now.state));
    return out;
}

// Makes kept equal to now but assigns only the questions that differ, which spares copying the
// texts of the others.
void keepQuestions(std::vector<TZapis>& kept, std::span<const TZapis> now) {
    kept.resize(now.size());
    for (std::size_t i = 0; i < now.size(); ++i)
        if (kept[i] != now[i])
            kept[i] = now[i];
}

// The name depends on the exact bytes of folder, so another spelling of the same folder gives
// another journal. An empty text gives "cbf29ce484222325.journal"; the zero padding keeps the 16
// digits that journalAsideTime counts on.
std::string journalFileName(std::string_view folder) {
    // 64-bit FNV-1a of the full path.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char ch : folder) {
        // Without the cast, a byte from 0x80 up would be sign-extended where char is signed and
        // alter the upper bits of the hash, giving different names on different systems.
        h ^= static_cast<unsigned char>(ch);
        h *= 0x100000001b3ull;
    }
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.journal", static_cast<unsigned long long>(h));
    return name;
}

// Adds the time in UTC, to the second: a when of 0 gives ".19700101-000000". Two calls for one
// journal within the same second give the same name.
std::string journalAsideName(std::string_view journalName, std::time_t when) {
    std::tm t{};
#ifdef _WIN32
    // The Windows function takes its arguments in the opposite order to gmtime_r.
    gmtime_s(&t, &when);
#else
    gmtime_r(&when, &t);
#endif
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, ".%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return std::string(journalName) + stamp;
}

std::optional<std::time_t> journalAsideTime(std::string_view name) {
    // "<16 hex>.journal.YYYYMMDD-HHMMSS", the stamp in UTC.
    constexpr std::string_view kMiddle = ".journal.";
    // The fixed length, 16 + 9 + 15 = 40, keeps all the reads of the stamp below within its
    // bounds.
    if (name.size() != 16 + kMiddle.size() + 15 || name.substr(16, kMiddle.size()) != kMiddle)
        return std::nullopt;
    const std::string_view stamp = name.substr(16 + kMiddle.size());
    int v[6] = {};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    std::size_t at = 0;
    for (int i = 0; i < 6; ++i) {
        // The hyphen stands between the day and the hour, before the fourth number.
        if (i == 3) {
            if (stamp[at] != '-')
                return std::nullopt;
            ++at;
        }
        const auto part = stamp.substr(at, std::size_t(widths[i]));
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v[i]);
        if (ec != std::errc() || end != part.data() + part.size())
            return std::nullopt;
        at += std::size_t(widths[i]);
    }
    // Days from the civil date (proleptic Gregorian), so no time zone is involved.
    const int y = v[1] <= 2 ? v[0] - 1 : v[0];
    // Years are counted from March, so that a leap day falls at the end. Taking 399 off a negative
    // year makes the division round down instead of towards zero.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (v[1] + (v[1] > 2 ? -3 : 9)) + 2) / 5 + v[2] - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 is the day number of 1 January 1970 in this count.
    // For that date y is 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468
    // = 0.
    const std::int64_t days = std::int64_t(era) * 146097 + doe - 719468;
    return std::time_t(days * 86400 + v[3] * 3600 + v[4] * 60 + v[5]);
}

// ----- the writer -----

JournalWriter::~JournalWriter() {
    // A destructor cannot report the error of close, and nothing is flushed here; callers who need
    // the records on disk call sync first.
    close();
}

// After a failed write the file may end in half a record, and parseJournal would not reach
// anything appended behind it. So the handle is given up and broken_ stays set, which makes start
// refuse as well.
std::error_code JournalWriter::fail(std::error_code error) {
    if (open_)
        activeFileSystem().close(handle_);
    open_ = false;
    broken_ = true;
    return error;
}

// Replaces the whole journal with a header and the given records, then leaves it open for
// appending. It may be called again on an open writer to begin the file afresh.
std::error_code JournalWriter::start(std::span<const JournalRecord> records) {
    if (broken_)
        return std::make_error_code(std::errc::io_error);
    FileSystem& fs = activeFileSystem();
    // The old handle must go first: on Windows openAppend does not share the file for deletion, so
    // it could not be replaced while open.
    if (open_) {
        fs.close(handle_);
        open_ = false;
    }
    // Beside the journal in the same folder, so the rename stays within one file system.
    std::filesystem::path temp = path_;
    temp += ".new";
    // A temporary file left by an earlier crash is of no use.
    if (fs.exists(temp))
        fs.remove(temp);
    std::string bytes = journalHeader();
    for (const JournalRecord& r : records)
        bytes += journalLine(r);
    // The journal's owner alone may read it: it holds the test's questions and answers. One renamed
    // into place but not confirmed on disk is reported too: the work would not survive a power cut.
    const AtomicResult written = writeAtomically(temp, path_, bytes, FileAccess::OwnerOnly);
    if (!written.has_value())
        return fail(written.error().cause);
    // Opened only now, because a handle taken before the replacement would belong to the old file.
    FileSystem::Handle handle = -1;
    if (const auto opened = fs.openAppend(path_, handle))
        return fail(opened);
    handle_ = handle;
    open_ = true;
    unsynced_ = false;
    size_ = bytes.size();
    return {};
}

// On success the records have been flushed, not just written; appendUnsynced with a later sync
// spreads one flush over several calls.
std::error_code JournalWriter::append(std::span<const JournalRecord> records) {
    if (const auto ec = appendUnsynced(records))
        return ec;
    return sync();
}

std::error_code JournalWriter::appendUnsynced(std::span<const JournalRecord> records) {
    // io_error tells of an earlier failure, bad_file_descriptor of a writer that was not started
    // or has been closed.
    if (!open_)
        return std::make_error_code(broken_ ? std::errc::io_error : std::errc::bad_file_descriptor);
    if (records.empty())
        return {};
    // The lines are joined and handed over in one call. If it is cut short, the whole lines at the
    // front can still be read.
    std::string bytes;
    for (const JournalRecord& r : records)
        bytes += journalLine(r);
    if (const auto ec = activeFileSystem().write(handle_, bytes))
        return fail(ec);
    size_ += bytes.size();
    unsynced_ = true;
    return {};
}

std::error_code JournalWriter::sync() {
    if (!open_)
        return std::make_error_code(broken_ ? std::errc::io_error : std::errc::bad_file_descriptor);
    if (!unsynced_)
        return {};
    // When a flush fails, it is unknown which bytes reached the disk, so the writer is given up as
    // after a failed write.
    if (const auto ec = activeFileSystem().flush(handle_))
        return fail(ec);
    unsynced_ = false;
    return {};
}

std::error_code JournalWriter::close() {
    if (!open_)
        return {};
    // Cleared before the call, so that a handle whose close failed is not closed a second time.
    open_ = false;
    return activeFileSystem().close(handle_);
}

std::error_code JournalWriter::discard() {
    // Windows would not delete the file while this handle is open. The result of close does not
    // matter for a file about to go.
    close();
    FileSystem& fs = activeFileSystem();
    // A journal that is already gone counts as success.
    if (!fs.exists(path_))
        return {};
    return fs.remove(path_);
}

} // namespace data
