// The colours of the tool's windows, each under one name, and the colours a new test starts with in
// the quiz program. Two windows that show the same colour use the same name; two colours never share
// one.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

namespace palette {

// The main window. Behind the pages, the instructions and the icon chooser:
inline constexpr QColor kDarkBlue{0, 0, 155};
// The mode panel, the right-hand panel, the grade, question and answer pages:
inline constexpr QColor kLightYellow{255, 255, 113};
// The appearance page and the instruction memos; the password dialog:
inline constexpr QColor kPaleYellow{255, 255, 151};
// The bottom bar:
inline constexpr QColor kYellow{255, 255, 70};
// The page headings; the password prompt; the text of the About box's button:
inline constexpr QColor kNavy{0, 0, 128};
// The window's text, and the question on the appearance page:
inline constexpr QColor kBlue{0, 0, 255};
inline constexpr QColor kRed{255, 0, 0};

// The About box: a very dark blue with a deep yellow line on it.
inline constexpr QColor kVeryDarkBlue{0, 0, 55};
inline constexpr QColor kDeepYellow{244, 244, 0};

// The quiz program's window colours in a new test, as the settings file stores them ("$" and eight
// hexadecimal digits 00BBGGRR); a cancelled colour dialog puts its colour's default back.
inline const QString kDefaultMainColour = QStringLiteral("$00FFFF2B");
inline const QString kDefaultBarColour = QStringLiteral("$00DCB9FF");
inline const QString kDefaultCenterColour = QStringLiteral("$00BBFFFF");

// The quiz program keeps a colour as the value 0x00BBGGRR, red in the lowest byte; the settings file
// writes it as eight uppercase hexadecimal digits (after "$").
inline QColor fromStored(std::uint32_t value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
inline QString storedDigits(const QColor& c) {
    const uint value = (uint(c.blue()) << 16) | (uint(c.green()) << 8) | uint(c.red());
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace palette
