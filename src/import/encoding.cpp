#include "import/encoding.h"

#include "data/cp1251.h"
#include "import/text_util.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace files_cli {

namespace {

constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view utf16LeBom = "\xFF\xFE";
constexpr std::string_view utf16BeBom = "\xFE\xFF";

const char* const nulMessage =
    "в файле есть нулевые байты: похоже, он в кодировке UTF-16 без метки порядка байтов (BOM). "
    "Сохраните его в UTF-8 или в UTF-16 с меткой BOM, либо укажите --encoding utf-16";

DecodedInput asUtf8(std::string_view bytes, bool bom) {
    DecodedInput result;
    result.encoding = bom ? "UTF-8 с BOM" : "UTF-8";
    if (!isValidUtf8(bytes)) {
        result.error = "файл не в кодировке UTF-8: неверный знак в строке " +
                       std::to_string(firstInvalidUtf8Line(bytes).value_or(1)) +
                       "; укажите верную кодировку: --encoding cp1251";
        return result;
    }
    result.text = std::string(bytes);
    return result;
}

DecodedInput asUtf16(std::string_view bytes, bool bigEndian) {
    DecodedInput result;
    result.encoding = bigEndian ? "UTF-16 BE" : "UTF-16 LE";
    QStringDecoder decoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                           QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError() || bytes.size() % 2 != 0) {
        result.error = "файл не в кодировке " + result.encoding + ": в нём есть неполные или неверные знаки";
        return result;
    }
    if (text.contains(QChar(0))) {
        result.error = "в тексте файла (" + result.encoding + ") есть нулевые знаки: это не текстовый файл";
        return result;
    }
    result.text = text.toStdString();
    return result;
}

DecodedInput asCp1251(std::string_view bytes) {
    DecodedInput result;
    result.encoding = "Windows-1251";
    result.text = data::cp1251ToUtf8(bytes);
    return result;
}

} // namespace

std::optional<InputEncoding> encodingByName(std::string_view name) {
    if (name == "utf-8" || name == "utf8")
        return InputEncoding::Utf8;
    if (name == "cp1251" || name == "windows-1251")
        return InputEncoding::Cp1251;
    if (name == "utf-16" || name == "utf16")
        return InputEncoding::Utf16;
    return std::nullopt;
}

DecodedInput decodeInput(std::string_view bytes, std::optional<InputEncoding> forced) {
    const bool hasUtf8Bom = bytes.substr(0, 3) == utf8Bom;
    const bool hasLeBom = bytes.substr(0, 2) == utf16LeBom;
    const bool hasBeBom = bytes.substr(0, 2) == utf16BeBom;
    const bool hasNul = bytes.find('\0') != std::string_view::npos;

    if (forced == InputEncoding::Utf16 || (!forced && (hasLeBom || hasBeBom)))
        return asUtf16(bytes.substr(hasLeBom || hasBeBom ? 2 : 0), hasBeBom);
    if (forced == InputEncoding::Utf8 || (!forced && hasUtf8Bom)) {
        if (hasNul) {
            DecodedInput refused;
            refused.encoding = "UTF-8";
            refused.error = nulMessage;
            return refused;
        }
        return asUtf8(bytes.substr(hasUtf8Bom ? 3 : 0), hasUtf8Bom);
    }
    if (hasNul) {
        DecodedInput refused;
        refused.encoding = forced ? "Windows-1251" : "";
        refused.error = nulMessage;
        return refused;
    }
    if (!forced && isValidUtf8(bytes))
        return asUtf8(bytes, false);
    return asCp1251(bytes);
}

} // namespace files_cli
