// The exit sequence: the question before leaving, the settings file written and moved into place,
// and what is said when something could not be written.
#include "app/nabor.h"
#include "app/qt_text.h"
#include "wording/file_messages.h"
#include "wording/window_texts.h"

#include <QCloseEvent>
#include <algorithm>

using namespace wording::window;

using widgets::ModalResult;

void Tfrm::closeEvent(QCloseEvent* e) {
    if (terminated_) {
        e->accept();
        return;
    }
    CloseAction action = CloseAction::Free;
    FormClose(action);
    if (action == CloseAction::None) {
        e->ignore();
    } else {
        // Left without saving: the recovery journal stays for the next start to offer.
        if (!leftUnsaved_)
            journalFinish();
        e->accept();
    }
}

void Tfrm::FormClose(CloseAction& action) {
    if (!gateOpen_) {
        action = CloseAction::None;
        return;
    }
    const ModalResult answer = dialogs().confirm(qtText(kLeaveQuestion));
    if (answer != ModalResult::Ok) {
        action = CloseAction::None;
        return;
    }
    // Questions that could not be written are not left without a word.
    if (!unwrittenQuestionsFile_.isEmpty() && !leaveWithoutQuestions()) {
        action = CloseAction::None;
        return;
    }
    // Before the grade-level page has been reached nothing is written.
    if (!state_.gradesReached())
        return;
    const auto written = writeSettingsFile();
    if (!written.has_value()) {
        state_.settingsInvalid = false;
        // A refusal is for the user to mend; a failed write may not trap the user in the window.
        if (!std::holds_alternative<data::WriteError>(written.error()) || !leaveWithoutSaving())
            action = CloseAction::None;
        return;
    }
    const data::ReplaceResult replaced = replaceSettingsFile();
    if (!data::targetWritten(replaced)) {
        // The reason has been shown; the old settings file is as it was.
        if (!leaveWithoutSaving())
            action = CloseAction::None;
        return;
    }
    // In place but not confirmed on disk: that has been said, and it is no success.
    if (!data::targetConfirmed(replaced))
        return;
    // The grade-level page has been reached, so the mode is the one fixed when Next left the
    // instructions page.
    dialogs().message(qtText(state_.editing() ? kSettingsEdited : kSettingsCreated));
}

bool Tfrm::leaveWithoutSaving() {
    // No keeps the window open, to free space or mend the folder; the next exit tries again.
    leftUnsaved_ = dialogs().question(qtText(kLeaveWithoutSavingQuestion)) == ModalResult::Yes;
    return leftUnsaved_;
}

bool Tfrm::leaveWithoutQuestions() {
    const int count = std::clamp(state_.entryNo - 1, 1, data::maxQuestions);
    // Yes leaves them; the recovery journal stays for the next start to offer.
    const bool leave = dialogs().question(QString::fromStdString(wording::unwrittenQuestionsQuestion(
                           count, unwrittenQuestionsFile_.toStdString()))) == ModalResult::Yes;
    leftUnsaved_ = leftUnsaved_ || leave;
    return leave;
}

void Tfrm::FormDestroy() {
    // The rows are children of their panels; Qt destroys them with the window, row by row as created.
}

void Tfrm::BitBtn2Click() {
    if (!gateOpen_)
        return;
    close();
}
