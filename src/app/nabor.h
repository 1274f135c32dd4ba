// The main window of the tool: every control, the state that its handlers share, and the handlers.
// The handlers are implemented in several files, one per concern (see the comment above each block).
#pragma once

#include "app/frm_controls.h"
#include "app/frm_files.h"
#include "app/print_dialog.h"
#include "app/wizard_state.h"
#include "data/settings_file.h"
#include "data/tzapis.h"
#include "data/working_folder.h"
#include "folder/test_folder.h"
#include "import/import_source.h"
#include "widgets/controls.h"
#include "widgets/dialogs.h"

#include <QDialog>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ImportDialog;
class TfrmJournal;
struct JournalRefusal;
struct UnrestoredQuestions;
namespace data {
struct JournalContents;
struct JournalDraft;
enum class JournalPage : int;
} // namespace data

// What the window needs from the outside world; tests supply their own.
struct TfrmEnvironment {
    widgets::Dialogs* dialogs = nullptr;
    // The size of the screen the window is laid out for.
    QSize screen{1024, 768};
    // The working folder: every file of the tool is read and written there.
    QString workingFolder;
};

// What the closing handler decides.
enum class CloseAction { None, Free };

// The controls are the window's own (and its page functions'): the tests reach them through their
// view (tests/app/window_view.h). Public are only what the program sets up (main.cpp) and the
// handlers of the controls, under the names they have always had.
class Tfrm : public QWidget, private TfrmControls {
    Q_OBJECT
public:
    explicit Tfrm(const TfrmEnvironment& env);
    ~Tfrm() override;

    // The password dialog, shown when the window is first shown; returns its modal result.
    std::function<widgets::ModalResult()> runPasswordDialog;
    // The About box (created by the program after this window).
    QDialog* Ab_p = nullptr;
    // Ends the application's event loop; tests replace it so that later modal loops still run.
    std::function<void()> terminateApplication;

private:
    friend class WindowView;

    // Set once the run has been told to end (wrong password): the window closes without asking.
    bool terminated() const { return terminated_; }
    // Whether the right password has been given. Until then the window's controls are disabled and
    // every handler that changes state or writes refuses to act.
    bool gateOpen() const { return gateOpen_; }

    // ----- shared state of the handlers -----
    const WizardState& state() const { return state_; }

    // The working folder, ending in a separator.
    QString workingFolder() const;
    widgets::Dialogs& dialogs() const { return *dialogs_; }
    QSize screenSize() const { return screen_; }

public:
    // ----- creation (frm_create.cpp), showing (frm_gate.cpp), closing (frm_exit.cpp), About
    // (frm_about.cpp) -----
    void FormCreate();
    void FormShow();
    void FormClose(CloseAction& action);
    void FormDestroy();
    void BitBtn2Click();
    void SpeedButton1Click();

private:
    // Places the About box centred on this window (the first half of SpeedButton1Click).
    void placeAboutBox();
    // Draws icon t of ImageList1 into Image3 (the icon chooser and the settings reader).
    void drawIcon(int t);

    // ----- layout (frm_layout.cpp), in this order -----
    void layoutWindowAndFonts();                     // the window fitted to the screen, the fonts
    void layoutBottomBar();                          // the bottom bar and its Next, Back, Exit
    QSize fittedClientSize() const;                  // the client size the window is fitted to
    static QSize landscapePictureSize(QSize client); // Image1's size in the placements (Image2: on its side)
    void layoutPlacements();                         // every control in proportion to the client area
    void layoutMendPlacements();                     // the placements mended where a formula covers a control
    void layoutColours();                            // the colours of the window and its panels
    void layoutButtonPictures();                     // the pictures on the buttons
    void layoutControlRows();                        // the grade and answer rows under their headings
    // The fonts that depend on the screen. The window and the three panels are also given theirs as
    // they are made, so that their controls are measured once, in the font they keep.
    enum class ScreenFont { Window, Pan6, Pan7And8 };
    QFont screenFont(ScreenFont which) const;

public:
    // ----- wizard steps (frm_wizard.cpp) -----
    void BitBtn1Click();
    void BitBtn7Click();

private:
    void composeCaption();
    // Shows the pages as the wizard's state calls for after its last change (wizard_pages.h).
    void showPages();
    void storeEnteredQuestion(); // Next on the answer page of the question being entered
    // ----- question stepping (frm_stepping.cpp) -----
    void forwardStep();              // Next on a stored question
    void backwardStep();             // Back on a stored question after the first
    void fillQuestion(int k);        // record k's answers, points and question into the answer page
    void showQuestionPicture(int k); // record k's picture, or none

public:
    // ----- catalogue and sections (frm_catalogue.cpp) -----
    void ListBox1Click();
    void SpinEdit1Click();
    void RadioGroup2Click();
    void BitBtn28Click();
    void BitBtn29Click();
    // ----- finishing a question file (frm_finish.cpp) -----
    void BitBtn11Click();

    // ----- appearance page (frm_appearance.cpp) -----
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();

private:
    void iconButtonClick(int tag); // BitBtn15Click .. BitBtn24Click

public:
    void BitBtn15Click() { iconButtonClick(0); }
    void BitBtn16Click() { iconButtonClick(1); }
    void BitBtn17Click() { iconButtonClick(2); }
    void BitBtn18Click() { iconButtonClick(3); }
    void BitBtn19Click() { iconButtonClick(4); }
    void BitBtn20Click() { iconButtonClick(5); }
    void BitBtn21Click() { iconButtonClick(6); }
    void BitBtn22Click() { iconButtonClick(7); }
    void BitBtn23Click() { iconButtonClick(8); }
    void BitBtn24Click() { iconButtonClick(9); }
    void Edit1MouseMove();
    void Edit2KeyPress(QChar& key);
    // ----- grade-level editor (frm_grades.cpp) -----
    void BitBtn25Click();
    void BitBtn26Click();
    void knopkiClick(widgets::BitBtn* sender);
    void BitBtn8Click();
    void ocencaKeyDown(QWidget* sender, int key);
    void kommentKeyDown(QWidget* sender, int key);
    void prozentKeyDown(QWidget* sender, int key);
    // ----- question editor (frm_editor.cpp) -----
    void BitBtn9Click();
    void BitBtn12Click();
    void BitBtn13Click();
    void BitBtn14Click();
    void BitBtn27Click();
    void BitBtn10Click();
    void Memo3KeyPress(QChar& key);

private:
    // ----- import of questions (frm_import.cpp) -----
    void ImportBtnClick();
    // Reads the files or folders, shows what was recognised and appends the chosen questions.
    void importQuestions(const QStringList& names);
    // Shows what was read in the import dialog and appends the questions chosen there.
    void reviewImport(const import::ImportReport& report);
    // Whether the window stands where questions can come in (the question page of a new question).
    bool importPossible() const;
    // The import's file chooser (files, several at once); nothing when cancelled. Tests replace it.
    std::function<std::optional<QStringList>()> chooseImportSource;
    // Runs the import dialog; the questions taken, nothing when cancelled. Tests replace it.
    std::function<std::optional<std::vector<int>>(ImportDialog&)> runImportDialog;
    // Writes an imported question's picture into the folder (import::writePicture); tests replace it.
    std::function<data::Result<std::string, import::ImportFailure>(const std::filesystem::path&,
                                                                   const import::Picture&)>
        writeImportedPicture;
    // ----- picture preview (frm_preview.cpp) -----
    void showPicture();
    // The picture dialog: a picked file loaded and previewed (the dialog's current file name), or
    // the words why it was not.
    data::Result<QString, QString> pickPictureToPreview();

    // ----- stored-data glue (frm_files.cpp) -----
    // The controls are mapped to the files' values once, by settingsFromControls (frm_files.h)
    // and putSettings; the files themselves are the test-folder service's (src/folder).
    // Reads the settings file into the controls; why not, once said to the user.
    data::Result<void, folder::ReadFailure> readSettingsFile();
    // The values of a settings file read whole into the controls (the reader's second half), and
    // topics that the reader leaves out but the topics memo held (a restored journal's).
    void putSettings(const data::SettingsFileResult& read, const std::vector<std::string>& extraTopics = {});
    // Writes the settings under the temporary name; why not, once said to the user.
    data::Result<void, SettingsNotWritten> writeSettingsFile();
    // Exit: moves the written settings into place as "bio_0.txt", read-only. A failure has been
    // shown to the user; data::targetWritten tells whether the file is in place all the same.
    data::ReplaceResult replaceSettingsFile();
    // Reads the question file chosen in the catalogue into the question book; why not, once said
    // (a row that names no file of the folder is not said).
    data::Result<void, folder::ReadFailure> readQuestionFile();
    // The questions of a file read whole into the question book, with the counters of a file just read.
    void putQuestions(const std::vector<data::TZapis>& questions);
    // Writes the stored questions to the file (a full name); a failure has been shown to the user,
    // and folder::written, folder::failedInSystem and folder::confirmed tell what came of it.
    folder::QuestionsWrite writeQuestionFile(const QString& fileName);
    // The first free question file name of the section from nextFileNum (which keeps its number).
    QString firstFreeQuestionFile();
    // Editing: moves "bio_000.txt" over the edited file (a full name), read-only. A failure has been
    // shown to the user; unless data::targetWritten, the edited file is as it was.
    data::ReplaceResult replaceEditedQuestionFile(const QString& editedFile);
    void scanFolder();
    void installCodePageFilters();

    // ----- the test on paper (frm_print.cpp) -----
    void BitBtnPrintClick();
    // What "Печать теста…" asks and how it opens the PDF written; the tests put their own in place.
    std::function<std::optional<PrintChoice>(const PrintOffer&)> askPrint;
    std::function<void(const QString&)> openPrinted;

    // ----- recovery journal (frm_journal.cpp) -----
    // After the right password: offers the work a journal of this folder holds, then keeps one.
    void journalStart();
    // Something the tool stores has changed: the journal follows within a second.
    void journalChanged();
    // A question was stored or a stored one changed: what changed is in the journal before this
    // returns (so the end of the process cannot lose it) and on disk within a second.
    void journalStored();
    // Writes what changed since the last write now and forces it to disk (the timer, and the
    // window's end).
    void journalFlush();
    // The file in work has just been written: its questions leave the journal, on disk before the
    // success message waits for the user, so that a restore after a crash there cannot write them
    // again into a second file.
    void journalFileWritten();
    // The run ended normally: the journal is removed.
    void journalFinish();
    // The window goes away without the normal end: what changed is written and the journal stays.
    void journalClose();
    // The journal's folder and this window's lock on it; why not, once said to the user.
    data::Result<void, JournalRefusal> journalReady();
    // Every handler that changes what the tool stores is followed by the journal.
    void connectJournal();
    // Writes what changed since the journal's last write; toDisk also forces it to the disk;
    // withoutQuestions writes the questions of the file in work as none.
    void journalWrite(bool toDisk, bool withoutQuestions = false);
    // What the journal is to hold now besides the questions: the window's values, as the files
    // would take them.
    data::JournalContents journalContents();
    // Puts the work of a journal back into the window; the questions that had no place to go (the
    // file in work is gone from the folder) are the error.
    data::Result<void, UnrestoredQuestions> restoreFromJournal(const data::JournalContents& contents);
    // The question as it was typed, back on the page the restore has led the wizard to.
    void restoreDraft(const data::JournalDraft& draft, data::JournalPage page);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    // What Next does at each step of the wizard (frm_wizard.cpp).
    void leaveInstructions();
    void leaveAppearance();
    void openQuestionPage();
    void leaveQuestion();
    std::optional<QStringList> defaultImportChooser();
    void appendImported(const import::ImportReport& report, const std::vector<int>& taken);

    void createControls();
    void createRows();
    void connectHandlers();
    void nameControls();
    void describeForScreenReaders(); // frm_accessibility.cpp
    // Tells the screen reader of the stored question now on the answer page: the caption with its
    // number, its text and how many answers it has.
    void announceShownQuestion(); // frm_accessibility.cpp
    // The parts of the window's creation (frm_create.cpp) and of its placements (frm_layout.cpp).
    void createBottomBar();
    void createInstructionsPage();
    void createAppearancePage();
    void createRightPanel();
    void createGradePage();
    void createQuestionPages();
    void createWindowPicturesAndButtons();
    void connectRowHandlers();
    void prepareFirstPage();
    void placePageArea();
    void placeLowerBand();
    void placeRightPanelTop();
    void placeAppearancePage();
    void placeRightPanelBottom();
    void placeWindowButtons();
    void placeButtonHeights();
    void placeImportButton();
    void mendAppearanceColumns();
    void widenModeGroup();
    void mendDescriptionMemo();
    void mendRightPanelBottom();
    void mendWindowButtonsAndRows();
    void mendPictureName();
    void scrollAppearancePage();
    void placeScrolledAppearancePage();
    // Where the appearance page does not fit even in its smallest fonts (a 640 x 480 screen), it is
    // this many pixels taller than the page area and scrolls within it.
    widgets::PageScroller* appearanceScroller_ = nullptr;
    int appearanceExtra_ = 0;
    void createPrintButton();
    void placePrintButton();
    QString printTargetSuggestion() const;

    WizardState state_;
    widgets::Dialogs* dialogs_;
    QSize screen_;
    QString workingFolder_;
    bool shownOnce_ = false;
    bool terminated_ = false;
    bool gateOpen_ = false;
    // The file (bare name) that the questions in work could not be written to; empty once written.
    // The exit then asks before they are left.
    QString unwrittenQuestionsFile_;
    bool leftUnsaved_ = false;
    bool leaveWithoutSaving();
    bool leaveWithoutQuestions();
    // At start: a working folder the tool cannot write is said before any typing.
    void reportUnwritableFolder();
    // At start: a "bio_000.txt" left by an edit that did not end (it may hold the only copy of the
    // edit) is said, and kept under the first free question-file name of its section or removed;
    // a "bio_00.txt" left by an exit that did not end is offered as "bio_0.txt" the same way. One
    // with nothing in it is removed, and that is said.
    void offerLeftovers();
    void offerLeftover(std::string_view name);
    // Closes and opens the password gate: the controls disabled meanwhile, and the texts of the
    // fields as they were when it closed (accessibility tools can set text even in disabled fields).
    void closeGate();
    void openGate();
    std::vector<QWidget*> gated_;
    std::vector<std::pair<QWidget*, QString>> gatedTexts_;
    std::unique_ptr<TfrmJournal> journal_;
    // A question typed on the question page when questions were imported: it is there again when
    // the walk through the imported ones comes back to the question page.
    QString typedBeforeImport_;
};
