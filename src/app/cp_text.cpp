/*
 * Converts between the window's UTF-16 strings and Windows-1251 bytes, one byte per character, and
 * decides what becomes of a character the code page lacks. toCp refuses the whole text, toFileLine
 * drops the character silently, and the two functions for text entering a field return a notice
 * with what is left. incoming splits its text into runs that fit and runs that do not, converts
 * the latter through the data layer and brings the bytes back with fromCp. The functions keep no
 * state between calls.
 */
#include "app/cp_text.h"

#include "app/qt_text.h"
#include "data/cp1251.h"
#include "data/plain_forms.h"
#include "data/text_lines.h"
#include "data/working_folder.h"
#include "wording/text_messages.h"
#include "wording/window_texts.h"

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
    // toUcs4 joins a surrogate pair into one code point, so each lookup sees a whole character.
    for (const char32_t ch : text.toUcs4()) {
        const auto byte = data::unicodeToCp1251(ch);
        // One unmappable character fails the whole text; an empty text still succeeds, with an
        // empty string.
        if (!byte)
            return std::nullopt;
        out += char(*byte);
    }
    return out;
}

namespace {

// Whether out ends in "^" and the characters of a written superscript run.
bool endsInPowerRun(const QString& out) {
    qsizetype i = out.size();
    while (i > 0 && QStringLiteral("0123456789+-=()").contains(out.at(i - 1)))
        --i;
    // Both the "^" and at least one character after it are required: "x^1" gives true, while "x^"
    // and "x10" give false.
    return i > 0 && i < out.size() && out.at(i - 1) == QLatin1Char('^');
}

void mergeChanges(data::PlainFormsText& all, const data::PlainFormsText& part) {
    for (const data::PlainFormChange& c : part.replaced) {
        // Changes are matched by their source, so two runs with the same from and counts 1 and 2
        // end as one entry with count 3.
        const auto same = std::find_if(all.replaced.begin(), all.replaced.end(),
                                       [&c](const data::PlainFormChange& a) { return a.from == c.from; });
        if (same == all.replaced.end())
            all.replaced.push_back(c);
        else
            same->count += c.count;
    }
    for (const char32_t ch : part.leftOut) {
        if (std::find(all.leftOut.begin(), all.leftOut.end(), ch) == all.leftOut.end())
            all.leftOut.push_back(ch);
    }
}

} // namespace

Incoming incoming(const QString& text) {
    if (fits(text))
        return {text, {}};
    // Each run of characters the code page lacks is written in its plain form. A superscript run
    // right after one already written ("x^1" and then "⁰" typed) goes on in it: "x^10".
    QString out;
    data::PlainFormsText changes;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype end = i;
        // Both halves of a surrogate pair fail to fit, so they stay in one run and toUtf8 gets the
        // complete character.
        while (end < text.size() && (text.at(end).isSurrogate() || !fits(text.at(end))))
            ++end;
        if (end == i) {
            out += text.at(i++);
            continue;
        }
        const QByteArray utf8 = text.mid(i, end - i).toUtf8();
        const data::PlainFormsText plain =
            data::toCp1251WithPlainForms(std::string_view(utf8.constData(), std::size_t(utf8.size())));
        QString written = fromCp(plain.cp1251);
        // Without this, "x^1" followed by a run written as "^0" would become "x^1^0".
        if (written.startsWith(QLatin1Char('^')) && endsInPowerRun(out))
            written.remove(0, 1);
        out += written;
        mergeChanges(changes, plain);
        i = end;
    }
    const std::string summary = wording::plainFormsSummary(changes);
    return {out, summary.empty()
                     ? QString()
                     : qtText(wording::window::kTextChanged).arg(QString::fromStdString(summary))};
}

Incoming incomingSecret(const QString& text) {
    Incoming out;
    for (const QChar ch : text) {
        if (fits(ch))
            out.text += ch;
    }
    // Characters are only dropped here, never replaced, so a shorter result is proof enough that
    // something was lost.
    if (out.text.size() != text.size())
        out.notice = qtText(wording::window::kPasswordCharactersDropped);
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
    QChar* to = out.data();
    // The string starts uninitialized, so every position must be filled here. The cast keeps bytes
    // from 0x80 up from turning negative where char is signed.
    for (const char b : bytes)
        *to++ = QChar(char16_t(data::cp1251ToUnicode(static_cast<unsigned char>(b))));
    return out;
}

bool isPictureName(const QString& name, int maxLength) {
    if (name.isEmpty())
        return true;
    const auto bytes = toCp(name);
    // The name is measured in bytes, which equal characters in this code page. A negative
    // maxLength is raised to 0 (any length) before the cast to an unsigned type.
    return bytes && data::isPictureName(*bytes, std::size_t(std::max(0, maxLength)));
}

QString pictureNameRefusal(const QString& name) {
    return qtText(wording::window::kPictureNameRefused).arg(name).arg(kQuestionPictureName);
}

} // namespace cp_text
