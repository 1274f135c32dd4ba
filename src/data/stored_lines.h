// The stored lines of a data file, read one after the other and unscrambled, for the readers of
// the question files and of the settings file. Every failure comes back as the ReadError of its
// line, so both readers report damage the same way.
#pragma once

#include "data/read_error.h"
#include "data/result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace data {

class StoredLines {
public:
    StoredLines(std::string_view contents, std::string_view fileName);

    bool atEnd() const { return next_ >= lines_.size(); }

    // The next line, unscrambled. At the end of the file the error is `missing` at the line that
    // is not there; a line without the layout of a stored line (or too long for any field) is
    // Damage::BrokenLine. field names the settings line for the message.
    Result<std::string, ReadError> next(Damage missing, SettingsField field = SettingsField::None);

    // The error for the line read last, and for the line that would come next.
    ReadError atLast(Damage damage, SettingsField field = SettingsField::None) const;
    ReadError atNext(Damage damage, SettingsField field = SettingsField::None) const;

private:
    ReadError at(std::size_t index, Damage damage, SettingsField field) const;

    std::vector<std::string> lines_;
    std::size_t next_ = 0; // index of the next line to read
    std::string fileName_;
};

} // namespace data
