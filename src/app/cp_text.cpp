/*
 * Converts between QString text and code page bytes, leaving the character mapping to the data
 * layer. Outgoing text has two paths: toCp gives up at the first character without a byte, while
 * toFileLine skips it and goes on. The checks on whole texts and picture names go through toCp, so
 * they refuse what it cannot convert.
 */
#include "app/cp_text.h"

#include "data/cp1251.h"
#include "data/text_lines.h"
#include "data/working_folder.h"

#include <QList>
#include <algorithm>

namespace cp_text {

bool fits(QChar ch) {
    return !ch.isSurrogate() && data::fitsCp1251(ch.unicode());
}

bool fits(const QString& text) {
    return toCp(text).has_value();
}

std::optional<std::string> toCp(const QString& text) {
    std::string out;
    out.reserve(std::size_t(text.size()));
    // toUcs4 joins surrogate pairs, so a character stored as two QChars is looked up once, as a
    // whole.
    for (const char32_t ch : text.toUcs4()) {
        const auto byte = data::unicodeToCp1251(ch);
        if (!byte)
            return std::nullopt;
        out += char(*byte);
    }
    return out;
}

std::string toFileLine(const QString& text) {
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (const char32_t ch : text.toUcs4()) {
        if (const auto byte = data::unicodeToCp1251(ch))
            out += char(*byte);
    }
    return data::singleLine(out);
}

QString fromCp(std::string_view bytes) {
    // Every character of the code page lies in the Basic Multilingual Plane: one byte, one QChar.
    QString out(qsizetype(bytes.size()), Qt::Uninitialized);
    // The string starts uninitialized; the loop fills it exactly, one QChar per byte.
    QChar* to = out.data();
    for (const char b : bytes)
        *to++ = QChar(char16_t(data::cp1251ToUnicode(static_cast<unsigned char>(b))));
    return out;
}

bool isPictureName(const QString& name, int maxLength) {
    if (name.isEmpty())
        return true;
    const auto bytes = toCp(name);
    // A negative maxLength is raised to 0, which means any length; cast directly it would become a
    // huge limit.
    return bytes && data::isPictureName(*bytes, std::size_t(std::max(0, maxLength)));
}

QString pictureNameRefusal(const QString& name) {
    return QStringLiteral(
               "Имя рисунка \"%1\" нельзя записать в файл теста: в нём есть знаки, которые файл не "
               "может хранить (например, / \\ : или буквы не из кириллицы и латиницы), или оно длиннее "
               "%2 знаков. Нажмите кнопку \"Копировать\": рисунок будет скопирован в папку с программой "
               "под подходящим именем.")
        .arg(name)
        .arg(kQuestionPictureName);
}

} // namespace cp_text
