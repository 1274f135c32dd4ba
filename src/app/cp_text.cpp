#include "app/cp_text.h"

#include "data/cp1251.h"
#include "data/text_lines.h"

#include <QList>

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
    return QString::fromStdString(data::cp1251ToUtf8(bytes));
}

QString pictureNameRefusal(const QString& name) {
    return QStringLiteral(
               "Имя рисунка \"%1\" содержит знаки, которые нельзя записать в файл теста. Нажмите "
               "кнопку \"Копировать\": рисунок будет скопирован в папку с программой под подходящим "
               "именем.")
        .arg(name);
}

} // namespace cp_text
