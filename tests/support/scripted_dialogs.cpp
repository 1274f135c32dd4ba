/*
 * Plays the user for code that opens dialogs. The expect functions append steps to a queue and
 * return the object, so a script can be written as one chain. Each dialog the program opens goes
 * through take, which records the text, runs the test's hook, removes the front step and compares
 * it with what was opened. The dialog then returns the step's answer, or a declining one when no
 * step fitted, so the program runs on after a reported failure.
 */
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

namespace testing_support {

using widgets::ModalResult;

namespace {

const char* kindName(DialogKind k) {
    switch (k) {
    case DialogKind::Message:
        return "message";
    case DialogKind::Warning:
        return "warning";
    case DialogKind::Error:
        return "error";
    case DialogKind::Confirm:
        return "confirmation";
    case DialogKind::Question:
        return "question";
    case DialogKind::Color:
        return "colour dialog";
    case DialogKind::Picture:
        return "picture dialog";
    }
    // Reached only by a value outside the enumeration; each enumerator returns above.
    return "?";
}

} // namespace

// Steps left over mean that a dialog the test counted on never opened. Each is reported
// separately, so the object has to be destroyed while its test is still running for the failure to
// belong to it.
ScriptedDialogs::~ScriptedDialogs() {
    for (const Step& s : queue_)
        ADD_FAILURE() << "expected " << kindName(s.kind) << " was never shown: " << s.text.toStdString();
}

ScriptedDialogs& ScriptedDialogs::expectMessage(const QString& text) {
    queue_.push_back(Step{DialogKind::Message, text, widgets::ModalResult::Ok, std::nullopt, std::nullopt});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::expectWarning(const QString& text) {
    queue_.push_back(Step{DialogKind::Warning, text, widgets::ModalResult::Ok, std::nullopt, std::nullopt});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::expectError(const QString& text) {
    queue_.push_back(Step{DialogKind::Error, text, widgets::ModalResult::Ok, std::nullopt, std::nullopt});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::expectConfirm(ModalResult answer, const QString& text) {
    queue_.push_back(Step{DialogKind::Confirm, text, answer, std::nullopt, std::nullopt});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::expectQuestion(ModalResult answer, const QString& text) {
    queue_.push_back(Step{DialogKind::Question, text, answer, std::nullopt, std::nullopt});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::expectColor(std::optional<QColor> answer) {
    Step s{DialogKind::Color, {}, ModalResult::Ok, std::nullopt, std::nullopt};
    // An empty answer is stored as it is and makes chooseColor return nullopt.
    s.color = answer;
    queue_.push_back(s);
    return *this;
}
ScriptedDialogs& ScriptedDialogs::expectPicture(std::optional<QString> answer) {
    Step s{DialogKind::Picture, {}, ModalResult::Ok, std::nullopt, std::nullopt};
    s.picture = answer;
    queue_.push_back(s);
    return *this;
}

std::optional<ScriptedDialogs::Step> ScriptedDialogs::take(DialogKind kind, const QString& text) {
    shown_ << text;
    // The hook runs before the queue is looked at, so it may still queue the step for this very
    // dialog. It is tested first because calling an empty std::function throws.
    if (whileShown)
        whileShown(text);
    if (queue_.empty()) {
        ADD_FAILURE() << "unexpected " << kindName(kind) << ": " << text.toStdString();
        return std::nullopt;
    }
    // The step is used up even when its kind turns out wrong. With a warning and then an error
    // queued, opening a message consumes the warning, and the next dialog is compared with the
    // error.
    Step s = queue_.front();
    queue_.pop_front();
    if (s.kind != kind) {
        ADD_FAILURE() << "expected " << kindName(s.kind) << " \"" << s.text.toStdString() << "\", got "
                      << kindName(kind) << ": " << text.toStdString();
        return std::nullopt;
    }
    // An empty expected text accepts any text. A different text is reported, but the step is still
    // returned, so its answer is given and the test goes on along the planned path.
    if (!s.text.isEmpty() && s.text != text)
        ADD_FAILURE() << kindName(kind) << " text\n  expected: \"" << s.text.toStdString()
                      << "\"\n  shown:    \"" << text.toStdString() << "\"";
    return s;
}

void ScriptedDialogs::message(const QString& text) {
    take(DialogKind::Message, text);
}
void ScriptedDialogs::warning(const QString& text) {
    take(DialogKind::Warning, text);
}
void ScriptedDialogs::error(const QString& text) {
    take(DialogKind::Error, text);
}

ModalResult ScriptedDialogs::confirm(const QString& text) {
    const auto s = take(DialogKind::Confirm, text);
    // An unexpected confirmation is answered with Cancel, and an unexpected question below with
    // No.
    return s ? s->answer : ModalResult::Cancel;
}

ModalResult ScriptedDialogs::question(const QString& text) {
    const auto s = take(DialogKind::Question, text);
    return s ? s->answer : ModalResult::No;
}

std::optional<QColor> ScriptedDialogs::chooseColor(const QColor& initial) {
    // Stored before take, so the hook can already ask for the colour this dialog was opened with.
    lastInitial_ = initial;
    const auto s = take(DialogKind::Color, QStringLiteral("colour"));
    return s ? s->color : std::nullopt;
}

std::optional<QString> ScriptedDialogs::choosePicture(const QString&) {
    const auto s = take(DialogKind::Picture, QStringLiteral("picture"));
    return s ? s->picture : std::nullopt;
}

} // namespace testing_support
