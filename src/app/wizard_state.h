// What the main window's handlers share: where the wizard stands (its mode, page and step, and what
// else decides what the pages show), the questions of the file in work, the counters and the chosen
// names and colours. The controls hold what the teacher types; the pages are worked out from this
// (wizard_pages.h).
#pragma once

#include "data/question_book.h"

#include <QString>

// What Next does from where the wizard stands.
enum class WizardStep {
    LeaveInstructions, // the instructions page: on to the appearance page
    LeaveAppearance,   // the appearance page: on to the grade-level page
    OpenQuestionPage,  // the question page for the question being entered
    LeaveQuestion,     // the question or answer page: store the question or step to the next one
};

// What Back does from where the wizard stands.
enum class BackStep {
    FromQuestions, // to the question before the one shown, or from question 1 to the grade-level page
    FromGrades,    // from the grade-level page to the appearance page
};

// Whether the run creates files or edits one; fixed when Next leaves the instructions page (a file
// added while editing is created).
enum class WizardMode { Creating, Editing };

// The page of the wizard on screen.
enum class WizardPage { Instructions, Appearance, Grades, Question, Answer };

// The last change of what is on screen: the page it brought and the way it came there, or a change
// within the page. The pages show what the change calls for (wizard_pages.h).
enum class ScreenChange {
    None,             // nothing has changed since the window was made
    Forward,          // Next brought the page
    Back,             // Back brought the page (on the way to the page before it)
    AnswersForEntry,  // "Ввод": the answer rows of the question being entered
    StoredForward,    // Next showed a stored question
    StoredBack,       // Back showed a stored question
    QuestionReturned, // the forward walk came back to the question being entered
    NextFile,         // a file was written and the next one begins
    FileFinished,     // the edited file was written: it cannot be finished twice
    Picture,          // the question's picture changed
    QuestionRemoved,  // the stored question shown was removed
    StoredEdited,     // a stored question was changed on the page
    AnswerAdded,      // a stored question got one answer more
    AnswerRemoved,    // a stored question lost its last answer
    PictureChosen,    // a picture was chosen: it can be copied
    PictureCopied,    // the picture chosen was copied: nothing new to copy
    LevelAdded,       // a grade level more
    LevelRemoved,     // the last grade level went
    TopicsShown,      // the topics memo came ("Темы", the sections mode)
    TopicsHidden,     // the topics memo went
    IconsOpened,      // the icon chooser took the place of the topics memo
    IconsClosed,      // an icon was chosen: the chooser went, the topics memo comes in the sections mode
};

// Which preview of the question's picture takes the place of a decorative picture.
enum class PicturePreview { None, Wide, Tall };

// The wizard's position as one value.
struct WizardPosition {
    WizardMode mode;
    WizardPage page;
    WizardStep step;
    BackStep backStep;
    bool operator==(const WizardPosition&) const = default;
};

struct WizardState {
    WizardMode mode = WizardMode::Creating;
    WizardPage page = WizardPage::Instructions;
    ScreenChange change = ScreenChange::None;
    WizardStep step = WizardStep::LeaveInstructions;
    BackStep backStep = BackStep::FromQuestions;
    // Nothing is written at the exit before Next has left the appearance page.
    bool gradesReached() const {
        return step != WizardStep::LeaveInstructions && step != WizardStep::LeaveAppearance;
    }
    // The question being entered is on screen (not a stored one).
    bool entering() const { return entryNo == shownNo; }
    bool editing() const { return mode == WizardMode::Editing; }
    // The answer rows the stored question shown uses (none outside the stored ones).
    int shownAnswers() const;
    WizardPosition position() const { return {mode, page, step, backStep}; }

    // The page on screen changes, or something within it (the pages then show it).
    void screenChanged(WizardPage to, ScreenChange how) {
        page = to;
        change = how;
    }
    void changed(ScreenChange how) { change = how; }
    // Next left the instructions page: the mode is fixed until a file is added while editing.
    void appearanceReached(WizardMode chosen);
    // Next left the appearance page for the grade-level page with this many grade levels;
    // sectionsChosen: the drawing mode is that of sections.
    void gradeLevelsShown(int levels, bool sectionsChosen);
    // The answer page shows count rows after the change how.
    void answersShown(int count, ScreenChange how);
    // The stored question shown has one answer more or less on screen.
    void answerAdded();
    void answerRemoved();
    // The question's picture on screen.
    void pictureShown(PicturePreview shown);
    // A grade level more or less on the grade-level page.
    void levelAdded();
    void levelRemoved();

    // A file keeps at least this many questions: "Убрать вопрос" refuses to go below.
    static constexpr int kFewestKept = 2;
    bool mayRemove() const { return entryNo - 1 > kFewestKept; }

    // Next left the grade-level page (editing: a file is edited, not created): where it leads.
    void gradesLeft(bool editing);
    // Back from question 1 to the grade-level page, and from there to the appearance page.
    void backToGrades();
    void backToAppearance();
    // The question page comes for the question being entered (before its counters move), with no
    // answer rows and no picture.
    void questionPageShown();
    // The question page opened for the question being entered.
    void questionPageOpened();
    // Next stored the question being entered: the next slot is that of a new question.
    void enteredStored();
    // Next on a stored question: the number of the next one; true when the walk has reached the
    // question being entered (whose page opens next).
    bool stepForward();
    // Back on a stored question: the one before it.
    void stepBack();
    // "Убрать вопрос" on the stored question shown (mayRemove() holds): no picture, and no further
    // removal until another question is shown.
    void removeShown();
    // count questions were put after the stored ones while the question page was open: they are
    // stored now, and Back from the question after the first of them shows that first one.
    void questionsAppended(int count);
    // A question file read whole, its questions already in the book up to slot nextSlot - 1.
    void fileRead(int nextSlot);
    // The finish handler began a new file, and Next then opens its question 1.
    void newFileBegun();
    // A file added while editing: number fileNumber, created as in creation mode (the mode becomes
    // creating; editingChosen stays).
    void fileAdded(int fileNumber);

    data::QuestionBook questions;
    // The number of the question being entered: the questions before it are stored.
    int entryNo = 1;
    // The number of the question on screen; entryNo while the question being entered is shown.
    int shownNo = 1;
    // The number of the file in creation.
    int fileNo = 1;
    // The number from which the next free question-file name of the section is looked for.
    int nextFileNum = 1;
    // The number from which the next free grade-level picture name is looked for.
    int picNum = 0;
    // The grade-level row whose picture button was pressed last.
    int gradeRow = 0;
    // The question files found by the folder scan at start.
    int filesFound = 0;
    // New sections started with "Новый раздел" in this run (at most nine after the first).
    int sectionsStarted = 0;
    // The largest sizes of the question picture, on its long side and on its side.
    int landscapeMaxW = 0;
    int landscapeMaxH = 0;
    int portraitMaxW = 0;
    int portraitMaxH = 0;
    // The grade levels shown on the grade-level page, and the answer rows shown on the answer page.
    int gradeRows = 0;
    int answerRows = 0;
    // The drawing mode chosen on the appearance page is that of sections: the question page offers
    // "Новый раздел".
    bool sectionsMode = false;
    // The preview of the question's picture on screen.
    PicturePreview preview = PicturePreview::None;

    // The grade-level page was reached by Back: the next forward step shows question 1 again.
    bool cameBack = false;
    // The forward walk reached the question being entered.
    bool atNewEntry = false;
    // The last settings write was refused by a check.
    bool settingsInvalid = false;
    // The last question-file write was refused by a check.
    bool questionsInvalid = false;
    // The file chosen in the catalogue has been read.
    bool fileLoaded = false;
    // The settings file has been read.
    bool settingsLoaded = false;
    // Editing was chosen on the instructions page (kept when a file is added while editing).
    bool editingChosen = false;
    // The folder scan found a settings file.
    bool settingsFileFound = false;
    // The last stored question was removed and its emptied slot is on screen: the next opening of
    // the question page takes back the advance of the forward step.
    bool removedPending = false;
    // A removal moved the next question into the removed one's slot: the next forward step shows it.
    bool removedStepPending = false;
    // The topics memo was shown with "Темы".
    bool topicsShown = false;
    // The finish handler began a new file: the next Next opens its question 1.
    bool newFilePending = false;

    // The colours of the test's window, as the settings file writes them ("$00BBGGRR").
    QString mainColor;
    QString barColor;
    QString centerColor;
    // The icon chosen, as the settings file writes it (empty: none).
    QString iconNo;
    // A file name in the working folder; its folder is the working folder.
    QString exePath;
    // The edited file, as the catalogue names it (a full name while it is replaced).
    QString workFileName;
    // The name the file in creation is written under.
    QString newFileName;
    // The prefix of the section of new files ("bio_", "cio_", ...).
    QString prefix;
};
