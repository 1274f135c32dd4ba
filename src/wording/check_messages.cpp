/*
 * Builds the one-line Russian findings about a test folder from names, numbers and reasons that
 * the caller has already worked out; no function here checks a file or compares values. A finding
 * about a file starts with that file's name, then narrows to the level, topic or question. The
 * picture texts and pointsAboveTen name no file, so they can serve as the trouble or what argument
 * of levelPicture and questionFinding. No line break is added.
 */
#include "wording/check_messages.h"

#include "wording/data_messages.h"
#include "wording/quoted.h"

namespace wording {

namespace {

// The label ends in a colon and a space, so callers append their text directly: topic 3 of "s.txt"
// starts "s.txt: тема 3 ".
std::string topicLabel(std::string_view settingsName, int topic, std::string_view name) {
    return std::string(settingsName) + ": тема " + std::to_string(topic) + " " + wording::quoted(name) + ": ";
}

} // namespace

// Only the Unreadable case uses error.
std::string pictureTroubleText(PictureTrouble trouble, std::string_view name, std::error_code error) {
    switch (trouble) {
    // Missing leaves the switch for the final return, which also words a value outside the
    // enumeration.
    case PictureTrouble::Missing:
        break;
    case PictureTrouble::Unreadable:
        return "рисунок " + wording::quoted(name) + " не читается: " + systemReason(error);
    case PictureTrouble::NotAPicture:
        return "рисунок " + wording::quoted(name) +
               " не открывается (это не JPEG, PNG, GIF или BMP, или файл повреждён): вместо него будет пусто";
    }
    return "нет рисунка " + wording::quoted(name);
}

std::string pictureProblemText(const PictureProblem& problem) {
    return pictureTroubleText(problem.trouble, problem.name, problem.error);
}

std::string settingsMissing(std::string_view settingsName) {
    return std::string(settingsName) + ": файла нет — программа «Вирма» не сможет открыть тест";
}

std::string settingsModeUnknown(std::string_view settingsName) {
    return std::string(settingsName) + ": режим вывода вопросов не «jes», не «no» и не «rasdel»";
}

std::string settingsRefused(std::string_view settingsName, std::string_view reason) {
    return std::string(settingsName) + ": " + std::string(reason);
}

// The level above is taken as level - 1: level 3 with 70 against 60 reads as 70 being not less
// than level 2's 60. A caller should therefore pass level 2 or higher.
std::string levelPercentNotFalling(std::string_view settingsName, int level, int percent, int abovePercent) {
    return std::string(settingsName) + ": уровень " + std::to_string(level) + ": процент " +
           std::to_string(percent) + " не меньше, чем у уровня " + std::to_string(level - 1) + " (" +
           std::to_string(abovePercent) + ")";
}

std::string levelPicture(std::string_view settingsName, int level, std::string_view trouble) {
    return std::string(settingsName) + ": уровень " + std::to_string(level) + ": " + std::string(trouble);
}

std::string temporaryFileLeft(std::string_view name) {
    return std::string(name) + ": остался временный файл незаконченной записи";
}

std::string questionFinding(std::string_view fileName, std::size_t question, std::string_view what) {
    return std::string(fileName) + ": вопрос " + std::to_string(question) + ": " + std::string(what);
}

std::string pointsAboveTen(int answer, int points) {
    return "ответ " + std::to_string(answer) + ": " + std::to_string(points) + " баллов, больше 10";
}

std::string noQuestionInFile(std::string_view fileName) {
    return std::string(fileName) + ": в файле нет ни одного вопроса";
}

// Both counts follow a colon, so the Russian noun needs no plural form to match the number.
std::string countAboveFile(std::string_view fileName, int count, int held) {
    return std::string(fileName) +
           ": режим «no»: программа выбирает из файла вопросов: " + std::to_string(count) +
           ", а в файле их: " + std::to_string(held);
}

std::string sectionsAboveHeld(std::string_view settingsName, int count, int sections) {
    return std::string(settingsName) + ": режим «rasdel» выбирает разделов: " + std::to_string(count) +
           ", а разделов с файлами в папке: " + std::to_string(sections);
}

std::string topicBeyondSections(std::string_view settingsName, int topic, std::string_view name) {
    return topicLabel(settingsName, topic, name) + "разделов только 10";
}

// The N after the prefix is a literal letter standing for a file number: prefix "a1_" is shown as
// "(a1_N.txt)".
std::string topicWithoutFiles(std::string_view settingsName, int topic, std::string_view name,
                              std::string_view prefix) {
    return topicLabel(settingsName, topic, name) + "в разделе нет ни одного файла (" + std::string(prefix) +
           "N.txt)";
}

std::string notReadOnly(std::string_view fileName) {
    return std::string(fileName) + ": файл не помечен «только для чтения»";
}

} // namespace wording
