// Dialogs answered from a script: each test queues the dialogs it expects, in order, with their
// answers; every text shown is recorded; an unexpected dialog fails the test.
#pragma once

#include "widgets/dialogs.h"

#include <QStringList>
#include <deque>
#include <functional>

namespace testing_support {

enum class DialogKind { Message, Warning, Error, Confirm, Question, Color, Picture };

class ScriptedDialogs : public widgets::Dialogs {
public:
    ~ScriptedDialogs() override;

    // Queue the next expected dialog. `text`, when given, must equal the text shown.
    ScriptedDialogs& expectMessage(const QString& text = {});
    ScriptedDialogs& expectWarning(const QString& text = {});
    ScriptedDialogs& expectError(const QString& text = {});
    ScriptedDialogs& expectConfirm(widgets::ModalResult answer, const QString& text = {});
    ScriptedDialogs& expectQuestion(widgets::ModalResult answer, const QString& text = {});
    ScriptedDialogs& expectColor(std::optional<QColor> answer);
    ScriptedDialogs& expectPicture(std::optional<QString> answer);

    // Every text shown so far, in order (colour and picture dialogs record "colour" / "picture").
    const QStringList& shown() const { return shown_; }
    // Expected dialogs not shown yet.
    int pending() const { return int(queue_.size()); }
    // Forget the queue without failing (for tests that stop early on purpose).
    void clearQueue() { queue_.clear(); }
    // The colour the colour dialog was last opened with.
    QColor lastInitialColor() const { return lastInitial_; }
    // Runs while each dialog is shown, before it is answered (what the program has done by then).
    std::function<void(const QString& text)> whileShown;

    void message(const QString& text) override;
    void warning(const QString& text) override;
    void error(const QString& text) override;
    widgets::ModalResult confirm(const QString& text) override;
    widgets::ModalResult question(const QString& text) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    std::optional<QString> choosePicture(const QString& lastFileName) override;

private:
    struct Step {
        DialogKind kind;
        QString text;
        widgets::ModalResult answer = widgets::ModalResult::Ok;
        std::optional<QColor> color;
        std::optional<QString> picture;
    };
    // Takes the next step, checking its kind and text; nullopt when the dialog was not expected.
    std::optional<Step> take(DialogKind kind, const QString& text);

    std::deque<Step> queue_;
    QStringList shown_;
    QColor lastInitial_;
};

} // namespace testing_support
