// The Russian texts of the data layer's errors, worded once for the window and for lumrada-files:
// the data layer gives codes with their data (which file, which line, what was expected, the
// system's error), and these functions turn them into the messages the teacher reads (UTF-8).
#pragma once

#include "data/atomic_file.h"
#include "data/color1.h"
#include "data/question_file.h"
#include "data/read_error.h"
#include "data/settings_file.h"
#include "data/text_lines.h"
#include "data/working_folder.h"

#include <string>
#include <string_view>
#include <system_error>

namespace wording {

// The reason of an error in Russian: the file-system layer's own refusals and the common system
// errors by name, any other with its code ("системная ошибка 123").
std::string systemReason(std::error_code error);

// "action «fileName»: reason" for an error on the named file (the name in UTF-8).
std::string describeError(std::string_view action, std::string_view fileName, std::error_code error);

// "Не удалось прочитать файл «fileName»: reason" and "Не удалось удалить файл …".
std::string readFailedText(std::string_view fileName, std::error_code error);
std::string removeFailedText(std::string_view fileName, std::error_code error);

// The text for an input/output code of data::ioErrorCode; codes outside the table give "".
std::string ioErrorText(int code);

std::string lineDamageText(data::LineDamage damage);
std::string hexErrorText(const data::HexError& error);

// "Файл «name» повреждён: строка N: what the line should have been".
std::string readErrorText(const data::ReadError& error);

// The window's refusal of questions that may not be written.
std::string questionProblemText(const data::QuestionProblem& problem);

// lumrada-files' refusal of one imported question (no question number: the caller names it).
std::string importRefusalText(const data::QuestionProblem& problem);

// The refusal of settings that may not be written.
std::string settingsProblemText(const data::SettingsProblem& problem);

// "what failed «file»: reason" for a failed atomic write of the file shown as displayName; a
// file renamed into place but not confirmed on disk is said to be written, and what is unsure.
std::string atomicErrorText(const data::AtomicError& error, std::string_view displayName);

// "what failed «file»: reason" for a failed write of the working folder.
std::string writeErrorText(const data::WriteError& error);

} // namespace wording
