// Text between the window's QStrings and the Windows-1251 bytes of the data files, through the one
// converter of the data layer.
#pragma once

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

// The text as one stored line: every line break becomes one blank, characters the code page cannot
// hold are left out (the fields refuse them as they are typed or pasted).
std::string toFileLine(const QString& text);

QString fromCp(std::string_view bytes);

// The refusal of a picture whose file name the code page cannot hold.
QString pictureNameRefusal(const QString& name);

} // namespace cp_text
