// The tests' narrow view into the main window: its controls (ui(w).BitBtn1) and the few internals
// the tests drive or look at directly (view(w).state(), view(w).readSettingsFile(), and the hooks
// the tests put their own dialogs and writers in, view(w).askPrint()). Everything else the tests do
// goes through the controls, as a user's actions do.
#pragma once

#include "app/nabor.h"

class WindowView {
public:
    explicit WindowView(Tfrm& f) : f_(f) {}

    static TfrmControls& controls(Tfrm& f) { return f; }
    static const TfrmControls& controls(const Tfrm& f) { return f; }

    const WizardState& state() const { return f_.state(); }
    QString workingFolder() const { return f_.workingFolder(); }
    bool gateOpen() const { return f_.gateOpen(); }
    bool terminated() const { return f_.terminated(); }

    // The stored-data glue, called as the handlers call it.
    auto readSettingsFile() { return f_.readSettingsFile(); }
    auto readQuestionFile() { return f_.readQuestionFile(); }
    auto writeQuestionFile(const QString& fileName) { return f_.writeQuestionFile(fileName); }
    void putQuestions(const std::vector<data::TZapis>& questions) { f_.putQuestions(questions); }
    QString firstFreeQuestionFile() { return f_.firstFreeQuestionFile(); }
    data::ReplaceResult replaceEditedQuestionFile(const QString& editedFile) {
        return f_.replaceEditedQuestionFile(editedFile);
    }
    void scanFolder() { f_.scanFolder(); }
    void journalFlush() { f_.journalFlush(); }
    void showPicture() { f_.showPicture(); }
    void importQuestions(const QStringList& names) { f_.importQuestions(names); }
    void reviewImport(const import::ImportReport& report) { f_.reviewImport(report); }

    // The hooks of the print and the import.
    auto& askPrint() { return f_.askPrint; }
    auto& openPrinted() { return f_.openPrinted; }
    auto& chooseImportSource() { return f_.chooseImportSource; }
    auto& runImportDialog() { return f_.runImportDialog; }
    auto& writeImportedPicture() { return f_.writeImportedPicture; }

private:
    Tfrm& f_;
};

inline TfrmControls& ui(Tfrm& f) {
    return WindowView::controls(f);
}
inline const TfrmControls& ui(const Tfrm& f) {
    return WindowView::controls(f);
}
inline WindowView view(Tfrm& f) {
    return WindowView(f);
}
// A look from a test that holds the window as const (what it reads it does not change).
inline const WindowView view(const Tfrm& f) {
    return WindowView(const_cast<Tfrm&>(f));
}
