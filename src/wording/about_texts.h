// The About box's words (UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace wording::about {

// The box's name for the screen reader (it has no title bar).
inline constexpr std::string_view kAb_pName = "О программе";
inline constexpr std::string_view kBitBtn1Caption = "Выход";
// The line on what the program is for.
inline constexpr std::string_view kLabel1Caption = "         Создание файлов для виртуального теста.";

// The box's tool tip: the program and its version.
std::string versionHint(std::string_view version);

} // namespace wording::about
