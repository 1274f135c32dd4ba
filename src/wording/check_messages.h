// The findings of lumrada-files check, one line each (UTF-8): names of the folder's files are given
// in UTF-8; no question or answer text is ever part of a finding.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace wording {

// Why a picture named by the settings or a question would not be shown.
enum class PictureTrouble { Missing, Unreadable, NotAPicture };

// "нет рисунка «name»", "рисунок «name» не читается: reason", … (error: for Unreadable).
std::string pictureTroubleText(PictureTrouble trouble, std::string_view name, std::error_code error = {});

// A picture that would not show: the trouble, its name (UTF-8), what the read said.
struct PictureProblem {
    PictureTrouble trouble;
    std::string name;
    std::error_code error{};
};
std::string pictureProblemText(const PictureProblem& problem);

std::string settingsMissing(std::string_view settingsName);
std::string settingsModeUnknown(std::string_view settingsName);
std::string settingsRefused(std::string_view settingsName, std::string_view reason);
std::string levelPercentNotFalling(std::string_view settingsName, int level, int percent, int abovePercent);
std::string levelPicture(std::string_view settingsName, int level, std::string_view trouble);
std::string temporaryFileLeft(std::string_view name);
std::string questionFinding(std::string_view fileName, std::size_t question, std::string_view what);
std::string pointsAboveTen(int answer, int points);
std::string noQuestionInFile(std::string_view fileName);
std::string countAboveFile(std::string_view fileName, int count, int held);
std::string sectionsAboveHeld(std::string_view settingsName, int count, int sections);
std::string topicBeyondSections(std::string_view settingsName, int topic, std::string_view name);
std::string topicWithoutFiles(std::string_view settingsName, int topic, std::string_view name,
                              std::string_view prefix);
std::string notReadOnly(std::string_view fileName);

} // namespace wording
