// Text between the window's QStrings and the Windows-1251 bytes of the data files, through the one
// converter of the data layer.
#pragma once

#include "data/tzapis.h"

#include <QChar>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace cp_text {

// Whether the code page of the data files can hold the character (the fields' acceptor).
bool fits(QChar ch);
bool fits(const QString& text);

// The text in Windows-1251, or nothing when it holds a character the code page cannot hold.
std::optional<std::string> toCp(const QString& text);

// Text coming into a field: what the code page lacks written in its plain form (x² → x^2, ≤ → <=)
// or left out, and the notice that says so (empty when nothing changed).
struct Incoming {
    QString text;
    QString notice;
};
Incoming incoming(const QString& text);
// For the password field: nothing is replaced (the teacher must type the password as it will be
// asked), what the code page lacks is left out, and the notice names no character.
Incoming incomingSecret(const QString& text);

// The text as one stored line: every line break becomes one blank, characters the code page cannot
// hold are left out (the fields refuse them as they are typed or pasted).
std::string toFileLine(const QString& text);

QString fromCp(std::string_view bytes);

// The one rule for a picture name, wherever a picture is chosen, a question stored or a file
// written: empty (no picture), or a bare file name in the code page (no "/", "\", ":" or control
// characters, not "." or "..") of at most maxLength characters (0: any length).
bool isPictureName(const QString& name, int maxLength);
// A question's picture name keeps at most this many characters.
inline constexpr int kQuestionPictureName = data::maxPictureName;

// The refusal of a picture whose file name the files cannot hold; it points to "Копировать".
QString pictureNameRefusal(const QString& name);

} // namespace cp_text
