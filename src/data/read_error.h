// Where a damaged data file stops making sense, as data: the readers of the question files and of
// the settings file give it, the window and lumrada-files word it.
#pragma once

#include "data/text_lines.h"

#include <string>

namespace data {

// What is wrong with the line.
enum class Damage {
    BrokenLine,        // not a stored line at all (lineDamage tells how)
    MissingLine,       // the file ends where the field's line should be
    NotANumber,        // the field's line holds no number
    NumberOutOfRange,  // a number outside low..high, which the field would change
    BadColour,         // a colour that is no hexadecimal number
    BadIconNo,         // an icon number outside 0..9
    PictureWithFolder, // a picture name that is not a bare file name
    TooManyQuestions,  // more than maxQuestions questions
    NoQuestionText,    // a record start without the question's line
    NoMarkerLine,      // a question without its marker line
    TooManyAnswers,    // more than maxAnswers answers
    UnendedQuestion,   // the file ends inside the answers, before the "." points line
    BadPoints,         // a points line whose number is no byte
};

// The lines of the settings file, in the order they are stored.
enum class SettingsField {
    None, // a question file's line
    Title,
    IconNo,
    MainColour,
    BarColour,
    CentreColour,
    Password,
    FileCount,
    Description,
    DescriptionEnd,
    LevelCount,
    GradeName,
    GradeMessage,
    GradePercent,
    GradePicture,
    LevelsEnd,
    DrawingMode,
    Count,
    Topic,
};

struct ReadError {
    std::string fileName; // as given to the reader
    int line = 0;         // 1-based; 0 when the file could not be read at all
    Damage damage = Damage::BrokenLine;
    LineDamage lineDamage = LineDamage::NotScrambled; // Damage::BrokenLine only
    SettingsField field = SettingsField::None;
    int low = 0, high = 0; // Damage::NumberOutOfRange only

    bool operator==(const ReadError&) const = default;
};

} // namespace data
