// The encodings in which teachers' question files arrive: UTF-8 (with or without a byte-order
// mark), UTF-16 with a byte-order mark (a text editor's "Unicode") and Windows-1251 (a Russian
// text file saved on Windows); the older KOI8-R and CP866 (DOS) when asked for.
#pragma once

#include "data/result.h"
#include "wording/import_messages.h"

#include <optional>
#include <string>
#include <string_view>

namespace files_cli {

enum class InputEncoding { Utf8, Cp1251, Utf16, Cp866, Koi8r };

// "utf-8", "cp1251", "utf-16", "cp866", "koi8-r" (also "utf8", "windows-1251", "utf16", "ibm866",
// "koi8r"); nothing for any other name.
std::optional<InputEncoding> encodingByName(std::string_view name);

struct DecodedInput {
    std::string text;     // UTF-8 without a byte-order mark
    std::string encoding; // for the summary: "UTF-8", "UTF-8 с BOM", "UTF-16 LE", "UTF-16 BE", "Windows-1251"
};

// The text, or why its bytes are refused (with the encoding tried).
using Decoded = data::Result<DecodedInput, wording::DecodeError>;

// The bytes as UTF-8 text. Unless an encoding is forced: a byte-order mark decides; otherwise
// NUL bytes are refused as UTF-16 without its mark; otherwise valid UTF-8 is taken as UTF-8, and
// anything else as Windows-1251 unless it is plainly KOI8-R, CP866 or Windows-1252 (refused, with
// the encodings to try). A forced UTF-16 without a mark is read little-endian, as Windows
// writes it.
Decoded decodeInput(std::string_view bytes, std::optional<InputEncoding> forced = std::nullopt);

} // namespace files_cli
