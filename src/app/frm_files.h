// The window's one mapping between its controls and the values of the test folder's files, and
// the ways a write of the window's values can end without the file written.
#pragma once

#include "app/frm_controls.h"
#include "app/wizard_state.h"
#include "data/result.h"
#include "data/settings_file.h"
#include "data/tzapis.h"
#include "data/working_folder.h"

#include <QString>
#include <string_view>
#include <variant>

// A control whose text the files cannot hold.
struct FieldRefusal {
    enum class Of { Field, Grade, Picture };
    Of of = Of::Field;
    std::string_view field; // Of::Field: the field's name as the refusal says it
    int grade = 0;          // Of::Grade: the number of the grade level
    QString picture;        // Of::Picture: the picture name of a grade level
};

// How the controls' texts are taken: refused where the code page cannot hold them (the files), or
// each as one stored line (the journal, which keeps what the window holds whatever it is).
enum class FieldCheck { Refuse, OneLine };

// The settings the controls hold, as the settings file takes them.
data::Result<data::Settings, FieldRefusal> settingsFromControls(const TfrmControls& c,
                                                                const WizardState& state, FieldCheck check);

// The question on the answer page into the record q as the question file takes it: its text, its
// first count answers with their points, one right answer or several, its picture's name. The
// entries of q above count stay as they were. Storing the question being entered and saving the
// changes of a stored one both take it so.
void storeAnswerPage(const TfrmControls& c, int count, data::TZapis& q);

// Why the window's settings were not written: a control the files cannot hold, a check of the
// values, or the system (only then may the exit be left without saving).
using SettingsNotWritten = std::variant<FieldRefusal, data::SettingsProblem, data::WriteError>;
