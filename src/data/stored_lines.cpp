/*
 * Hands out the lines of a file in order, with next_ as the one position that reading and error
 * reports share.
 */
#include "data/stored_lines.h"

namespace data {

StoredLines::StoredLines(std::string_view contents, std::string_view fileName)
    : lines_(splitLines(contents)), fileName_(fileName) {}

Result<std::string, ReadError> StoredLines::next(Damage missing, SettingsField field) {
    if (atEnd())
        return fail(atNext(missing, field));
    // The position moves on before the check, so atLast names this line if it is broken. The text
    // is moved out, as no line is read twice.
    std::string line = std::move(lines_[next_++]);
    const Result<void, LineDamage> stored = unscrambleStored(line);
    if (!stored.has_value()) {
        ReadError error = atLast(Damage::BrokenLine, field);
        error.lineDamage = stored.error();
        return fail(std::move(error));
    }
    return line;
}

ReadError StoredLines::atLast(Damage damage, SettingsField field) const {
    // Needs a line already taken by next; at position 0 the index would wrap.
    return at(next_ - 1, damage, field);
}

ReadError StoredLines::atNext(Damage damage, SettingsField field) const {
    return at(next_, damage, field);
}

ReadError StoredLines::at(std::size_t index, Damage damage, SettingsField field) const {
    ReadError error;
    error.fileName = fileName_;
    error.line = static_cast<int>(index + 1);
    error.damage = damage;
    error.field = field;
    return error;
}

} // namespace data
