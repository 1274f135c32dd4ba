/*
 * Turns the bytes of a text file into UTF-8 text, or into a DecodeError that says why they were
 * refused. decodeInput() goes from firm signs to guesses: a forced encoding or a byte-order mark,
 * then NUL bytes, then valid UTF-8, and last the single-byte code pages. Almost any bytes can be
 * read as some single-byte text, so notCp1251() compares rival readings before Windows-1251 is
 * accepted as the default. The KOI8-R and CP866 tables produce output only when forced; otherwise
 * they serve that comparison.
 */
#include "import/encoding.h"

#include "data/cp1251.h"
#include "import/text_util.h"
#include "import/typed_words.h"
#include "wording/import_messages.h"

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <array>
#include <cctype>

namespace files_cli {

namespace {

constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view utf16LeBom = "\xFF\xFE";
constexpr std::string_view utf16BeBom = "\xFE\xFF";

using wording::DecodeTrouble;

using wording::DecodeError;

// Takes the bytes with the mark already cut off; bom only chooses the name shown.
Decoded asUtf8(std::string_view bytes, bool bom) {
    const std::string encoding = wording::utf8EncodingName(bom);
    if (!isValidUtf8(bytes))
        return data::fail(
            DecodeError{DecodeTrouble::BadUtf8, firstInvalidUtf8Line(bytes).value_or(1), encoding});
    return DecodedInput{std::string(bytes), encoding};
}

Decoded asUtf16(std::string_view bytes, bool bigEndian) {
    const std::string encoding = bigEndian ? "UTF-16 BE" : "UTF-16 LE";
    // The Stateless flag treats the bytes as the whole input, so a sequence cut off at the end is
    // an error and is not kept for a next call.
    QStringDecoder decoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                           QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError() || bytes.size() % 2 != 0)
        return data::fail(DecodeError{DecodeTrouble::BadUtf16, 0, encoding});
    if (text.contains(QChar(0)))
        return data::fail(DecodeError{DecodeTrouble::NulInText, 0, encoding});
    return DecodedInput{text.toStdString(), encoding};
}

DecodedInput asCp1251(std::string_view bytes) {
    return DecodedInput{data::cp1251ToUtf8(bytes), "Windows-1251"};
}

// The upper halves of the two older Russian code pages (the lower half is ASCII in both).
constexpr std::array<char16_t, 128> cp866Upper = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407,
    0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};
// Entry k belongs to byte 0x80 + k, so order and count matter: with an entry missing the table
// would still compile, but later ones would move up and the last would be zero.
constexpr std::array<char16_t, 128> koi8rUpper = {
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524, 0x252C, 0x2534, 0x253C, 0x2580, 0x2584,
    0x2588, 0x258C, 0x2590, 0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248, 0x2264, 0x2265,
    0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7, 0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555,
    0x2556, 0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E, 0x255F, 0x2560, 0x2561, 0x0401,
    0x2562, 0x2563, 0x2564, 0x2565, 0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9, 0x044E,
    0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433, 0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C,
    0x043D, 0x043E, 0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432, 0x044C, 0x044B, 0x0437,
    0x0448, 0x044D, 0x0449, 0x0447, 0x044A, 0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413,
    0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x042F, 0x0420, 0x0421, 0x0422,
    0x0423, 0x0416, 0x0412, 0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,
};

std::u16string decodeWith(std::string_view bytes, const std::array<char16_t, 128>& upper) {
    std::u16string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // char may be signed; without the cast a byte from 0x80 up could be negative and pass for
        // ASCII. Byte 0x85 takes entry 5.
        const auto b = static_cast<unsigned char>(c);
        out += b < 0x80 ? char16_t(b) : upper[b - 0x80];
    }
    return out;
}

DecodedInput asTable(std::string_view bytes, const std::array<char16_t, 128>& upper, const char* name) {
    const std::u16string text = decodeWith(bytes, upper);
    return DecodedInput{QString::fromStdU16String(text).toStdString(), name};
}

// How Russian the text reads: the count of the most frequent lower-case Russian letters.
int russianScore(std::u16string_view text) {
    constexpr std::u16string_view frequent = import::typed::frequentLetters;
    int score = 0;
    for (const char16_t c : text)
        if (frequent.find(c) != std::u16string_view::npos)
            ++score;
    return score;
}

// Bytes that are not UTF-8 are Windows-1251 unless they are plainly something else: a byte that
// Windows-1251 does not have, Russian text that reads better in KOI8-R or CP866, or letters with
// accents inside Latin words (Windows-1252). Then the reason, with the encodings to try.
std::optional<DecodeTrouble> notCp1251(std::string_view bytes) {
    const std::u16string cp1251 = QString::fromStdString(data::cp1251ToUtf8(bytes)).toStdU16String();
    const int own = russianScore(cp1251);
    const int koi = russianScore(decodeWith(bytes, koi8rUpper));
    const int dos = russianScore(decodeWith(bytes, cp866Upper));
    // A rival must score more than twice as high: against 10 for Windows-1251, 20 is not enough
    // and 21 is. If CP866 scores higher still than KOI8-R, this test fails and the next one holds.
    if (koi > own * 2 && koi >= dos)
        return DecodeTrouble::LooksKoi8r;
    if (dos > own * 2)
        return DecodeTrouble::LooksCp866;
    int high = 0;
    int inLatin = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80)
            continue;
        ++high;
        const auto latin = [&](std::size_t k) {
            return k < bytes.size() && std::isalpha(static_cast<unsigned char>(bytes[k])) != 0;
        };
        // The test of i > 0 keeps i - 1 from wrapping round at the first byte; latin() itself
        // checks the far end.
        if ((i > 0 && latin(i - 1)) || latin(i + 1))
            ++inLatin;
    }
    // More than half of the high bytes must touch a Latin letter. In "café" the only one does, and
    // 2 > 1; in a Russian word between blanks none does.
    if (high > 0 && inLatin * 2 > high)
        return DecodeTrouble::LooksCp1252;
    // Tested last, because this byte is an ordinary character in KOI8-R and CP866, and the tests
    // above give a more useful reason.
    if (bytes.find('\x98') != std::string_view::npos)
        return DecodeTrouble::Byte98;
    return std::nullopt;
}

} // namespace

// Names are compared exactly, so "UTF-8" in capitals gives nothing.
std::optional<InputEncoding> encodingByName(std::string_view name) {
    if (name == "utf-8" || name == "utf8")
        return InputEncoding::Utf8;
    if (name == "cp1251" || name == "windows-1251")
        return InputEncoding::Cp1251;
    if (name == "utf-16" || name == "utf16")
        return InputEncoding::Utf16;
    if (name == "cp866" || name == "ibm866")
        return InputEncoding::Cp866;
    if (name == "koi8-r" || name == "koi8r")
        return InputEncoding::Koi8r;
    return std::nullopt;
}

Decoded decodeInput(std::string_view bytes, std::optional<InputEncoding> forced) {
    // substr() from 0 is cut to what is there, so an input shorter than a mark simply does not
    // match it.
    const bool hasUtf8Bom = bytes.substr(0, 3) == utf8Bom;
    const bool hasLeBom = bytes.substr(0, 2) == utf16LeBom;
    const bool hasBeBom = bytes.substr(0, 2) == utf16BeBom;
    const bool hasNul = bytes.find('\0') != std::string_view::npos;

    // Comes before the NUL tests, since Latin text in UTF-16 has a zero byte in each letter.
    if (forced == InputEncoding::Utf16 || (!forced && (hasLeBom || hasBeBom)))
        return asUtf16(bytes.substr(hasLeBom || hasBeBom ? 2 : 0), hasBeBom);
    if (forced == InputEncoding::Utf8 || (!forced && hasUtf8Bom)) {
        if (hasNul)
            return data::fail(DecodeError{DecodeTrouble::Utf16WithoutMark, 0, "UTF-8"});
        return asUtf8(bytes.substr(hasUtf8Bom ? 3 : 0), hasUtf8Bom);
    }
    if (hasNul)
        return data::fail(DecodeError{DecodeTrouble::Utf16WithoutMark, 0, forced ? "Windows-1251" : ""});
    if (forced == InputEncoding::Koi8r)
        return asTable(bytes, koi8rUpper, "KOI8-R");
    if (forced == InputEncoding::Cp866)
        return asTable(bytes, cp866Upper, "CP866");
    // Plain ASCII ends here as UTF-8. Text in a single-byte Russian code page is rarely valid
    // UTF-8 by chance, so this test goes before the guesses.
    if (!forced && isValidUtf8(bytes))
        return asUtf8(bytes, false);
    // A forced Windows-1251 is taken at its word: the guesses run only when no encoding was named.
    if (!forced) {
        if (const auto why = notCp1251(bytes))
            return data::fail(DecodeError{*why});
    }
    return asCp1251(bytes);
}

} // namespace files_cli
