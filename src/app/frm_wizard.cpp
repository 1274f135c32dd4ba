// The step machine behind Next and Back: the pages of the wizard, the section choice and the window
// captions. The walk through the questions (Next and Back on the question pages) is in
// frm_stepping.cpp.
#include "app/cp_text.h"
#include "app/nabor.h"
#include "app/texts.h"
#include "data/working_folder.h"
#include "widgets/accessibility.h"

#include <QFileInfo>
#include <vector>

namespace {

// What a page of the wizard shows, hides, disables, enables and makes read-only, applied in
// that order.
struct PageRow {
    std::vector<QWidget*> show;
    std::vector<QWidget*> hide;
    std::vector<QWidget*> disable;
    std::vector<QWidget*> enable;
    std::vector<widgets::SpinEdit*> readOnly;
};

// The panels that share the page area, and those that share the right-hand area, each list in the
// order they lie on one another (the last on top). Only the top one shown is on screen; those beneath
// it are hidden, so that their controls leave the tab chain and the accessibility tree.
void hideCoveredPages(const TfrmControls& f) {
    for (const std::vector<QWidget*>& stack : {std::vector<QWidget*>{f.Pan2, f.Pan4, f.Pan6, f.Pan7, f.Pan8},
                                               std::vector<QWidget*>{f.Pan3, f.Pan5}}) {
        bool coveredFromAbove = false;
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (coveredFromAbove)
                (*it)->hide();
            coveredFromAbove = coveredFromAbove || widgets::shown(*it);
        }
    }
}

void applyPage(const TfrmControls& f, const PageRow& row) {
    for (QWidget* w : row.show)
        w->show();
    for (QWidget* w : row.hide)
        w->hide();
    for (QWidget* w : row.disable)
        w->setEnabled(false);
    for (QWidget* w : row.enable)
        w->setEnabled(true);
    for (widgets::SpinEdit* w : row.readOnly)
        w->setReadOnly(true);
    hideCoveredPages(f);
}

// The appearance page; Back stays disabled until the grade-level page.
PageRow appearancePage(const TfrmControls& f) {
    return {{f.Pan4, f.Pan5, f.SpinEdit2, f.Label8},
            {f.Pan2, f.Pan3, f.Pan6, f.Pan7, f.Memo7, f.Label9, f.Label15, f.Label17, f.BitBtn8, f.BitBtn10,
             f.BitBtn11, f.BitBtn12, f.BitBtn13, f.BitBtn25, f.BitBtn26, f.BitBtn27, f.BitBtn28},
            {f.BitBtn7, f.BitBtn8, f.BitBtn14, f.BitBtn28},
            {},
            {}};
}

// While editing, the catalogue of question files comes with the appearance page, and the numbers
// of files and grade levels are those of the settings file.
PageRow editingCatalogue(const TfrmControls& f) {
    return {{f.Label18, f.ListBox1}, {f.Memo7}, {}, {}, {f.SpinEdit2, f.SpinEdit1}};
}

// The grade-level page. Back stays as it was: disabled when coming from the appearance page,
// enabled when coming back from the questions.
PageRow gradesPage(const TfrmControls& f) {
    return {{f.Pan5, f.Pan6, f.BitBtn8, f.Label15, f.BitBtn25, f.BitBtn26},
            {f.Pan2, f.Pan3, f.Pan4, f.Pan7, f.Label18, f.ListBox1, f.Memo7, f.SpinEdit2, f.Label8, f.Label9,
             f.Label17, f.BitBtn10, f.BitBtn11, f.BitBtn12, f.BitBtn13, f.BitBtn27, f.BitBtn28},
            {f.BitBtn8, f.BitBtn14, f.BitBtn28},
            {},
            {}};
}

// The question page for the question being entered: Next waits for "Ввод", the stored-question
// buttons wait for a stored question.
PageRow questionPage(const TfrmControls& f) {
    return {{f.Pan7, f.Image1, f.Image2, f.BitBtn12, f.BitBtn13, f.BitBtn27, f.BitBtn11},
            {f.Pan2, f.Pan6, f.Pan8, f.Label18, f.ListBox1, f.Memo7, f.Image5, f.Image6, f.Label17,
             f.BitBtn10, f.BitBtn25, f.BitBtn26, f.BitBtn28},
            {f.BitBtn1, f.BitBtn8, f.BitBtn12, f.BitBtn13, f.BitBtn14, f.BitBtn27, f.BitBtn28},
            {f.BitBtn7, f.BitBtn11},
            {}};
}

// Leaving the question page: it goes first (and the focus with it), then the answer page comes.
PageRow questionPageGone(const TfrmControls& f) {
    return {{},
            {f.Label18, f.ListBox1, f.BitBtn25, f.BitBtn26, f.BitBtn28, f.Pan7, f.Memo7},
            {f.BitBtn28, f.BitBtn11, f.BitBtn8},
            {},
            {}};
}
PageRow answerPage(const TfrmControls& f) {
    return {{f.Pan8, f.BitBtn11}, {}, {}, {}, {}};
}

// Back from question 1: the grade-level page again, without a question picture.
PageRow backToGradesPage(const TfrmControls& f) {
    return {
        {f.Pan6, f.Image1, f.Image2}, {f.Pan7, f.Pan8, f.Image5, f.Image6}, {f.BitBtn11}, {f.BitBtn1}, {}};
}

// Back from the grade-level page: the appearance page comes again with the next step.
PageRow backToAppearancePage(const TfrmControls& f) {
    return {{f.Pan4}, {}, {f.BitBtn11}, {f.BitBtn1}, {}};
}

constexpr int kSectionCount = int(data::sectionPrefixes.size());

// Leaving the appearance page in creation mode: the line of the topics memo on which a selection ends names
// the section of the new files (line k, section k); line 0 is the memo's heading and changes nothing.
void chooseSectionFromTopics(const TfrmControls& f, widgets::Dialogs& dialogs, QString& prefix) {
    if (f.Memo7->selLength() == 0)
        return;
    const int line = f.Memo7->selEndLine();
    if (line == 0)
        return;
    if (line > kSectionCount) {
        dialogs.message(QStringLiteral("Программа рассчитана на 10 разделов! Обратитесь к разработчику."));
        return;
    }
    prefix = QString::fromLatin1(data::sectionPrefixes[std::size_t(line - 1)]);
}

} // namespace

void Tfrm::BitBtn1Click() {
    if (!gateOpen()) // nothing acts before the right password
        return;
    switch (state_.step) {
    case WizardStep::LeaveInstructions:
        leaveInstructions();
        break;
    case WizardStep::LeaveAppearance:
        leaveAppearance();
        break;
    case WizardStep::OpenQuestionPage:
        openQuestionPage();
        break;
    case WizardStep::LeaveQuestion:
        leaveQuestion();
        break;
    }
}

// The instructions page: on to the appearance page with the settings read, if there are any.
void Tfrm::leaveInstructions() {
    const int mode = RadioGroup1->itemIndex();
    if (mode == -1) {
        dialogs().message(QStringLiteral("Вы не сделали выбор!"));
        return;
    }
    if (mode == 0) {
        Label18->hide();
        ListBox1->hide();
        if (!state_.settingsLoaded &&
            QFileInfo::exists(workingFolder() + QString::fromLatin1(data::settingsFileName))) {
            readSettingsFile();
            // A settings file that could not be read leaves the instructions page on screen; the
            // next Next tries again.
            if (!state_.settingsLoaded)
                return;
        }
    } else {
        // Editing always reads the settings; a missing file is reported by the reader.
        if (!state_.settingsLoaded) {
            readSettingsFile();
            if (!state_.settingsLoaded)
                return;
        }
        applyPage(*this, editingCatalogue(*this));
        state_.editingChosen = true;
    }
    state_.step = WizardStep::LeaveAppearance;
    applyPage(*this, appearancePage(*this));
    // The focus stays on Next: the page that came is said.
    widgets::announce(this, mode == 0 ? Lab_osn->caption()
                                      : Lab_osn->caption() + QStringLiteral(". ") + Label18->caption());
}

// The appearance page: on to the grade-level page, with the file to edit read first.
void Tfrm::leaveAppearance() {
    const bool editing = RadioGroup1->itemIndex() == 1;
    if (editing && ListBox1->itemIndex() == -1) {
        dialogs().message(QStringLiteral("Вы не выбрали редактируемый файл!"));
        return;
    }
    if (!editing && RadioGroup2->itemIndex() == 2 && SpinEdit4->value() == 0) {
        dialogs().message(QStringLiteral("Вы не выбрали количество разделов!"));
        return;
    }
    if (!editing)
        chooseSectionFromTopics(*this, dialogs(), state_.prefix);
    if (editing && !state_.fileLoaded) {
        // The chosen file is read before the page changes: a file that cannot be read keeps the
        // appearance page on screen (its reader has said why), so another can be chosen.
        readQuestionFile();
        if (!state_.fileLoaded)
            return;
    }

    applyPage(*this, gradesPage(*this));
    if (ocenca[1]->isVisible())
        ocenca[1]->setFocus();
    if (!editing) {
        const widgets::TabChainBatch numbering(this);
        for (int i = 1; i <= SpinEdit2->value(); ++i) {
            const auto n = std::size_t(i);
            for (QWidget* w : {static_cast<QWidget*>(ocenca[n]), static_cast<QWidget*>(komment[n]),
                               static_cast<QWidget*>(prozent[n]), static_cast<QWidget*>(knopki[n]),
                               static_cast<QWidget*>(risunok[n])})
                w->show();
            widgets::setTabPosition(ocenca[n], 3 * (i - 1));
            widgets::setTabPosition(komment[n], 3 * (i - 1) + 1);
            widgets::setTabPosition(prozent[n], 3 * (i - 1) + 2);
        }
        if (ocenca[1]->isVisible())
            ocenca[1]->setFocus();
    } else {
        // The grade rows were made visible by the settings reader.
        BitBtn11->setCaption(QStringLiteral("Закончить редактирование"));
        SpinEdit2->setReadOnly(true);
    }
    state_.gradesLeft(editing);
}

// The question page for the question being entered.
void Tfrm::openQuestionPage() {
    applyPage(*this, questionPage(*this));
    Memo2->setText(texts::kMemo2Text);
    Memo3->setFocus();
    SpinEdit3->setValue(SpinEdit3->minValue());
    if (RadioGroup1->itemIndex() == 0 && SpinEdit1->value() == state_.fileNo) {
        // The question Next has just stored is kept before the box waits for an answer.
        journalStored();
        const widgets::ModalResult answer = dialogs().confirm(QStringLiteral(
            "Все файлы, которые Вы планировали, созданы. Если будете создавать еще, нажмите ОК. "));
        if (answer == widgets::ModalResult::Ok)
            SpinEdit1->setValue(SpinEdit1->value() + 1);
    }
    if (RadioGroup2->itemIndex() == 2) {
        BitBtn28->show();
        BitBtn28->setEnabled(true);
    }
    state_.questionPageOpened();
    composeCaption();
}

// The question or answer page: the question being entered is stored, or the walk through the
// stored questions goes on.
void Tfrm::leaveQuestion() {
    const bool storing = state_.entering() && !state_.newFilePending;
    if (storing && state_.entryNo > data::QuestionBook::kLimit) {
        // The book holds 100 questions; the page stays as it is.
        dialogs().message(
            QStringLiteral("Больше нельзя! В текстовом файле не может быть больше 100 вопросов!"));
        return;
    }
    if (storing && !cp_text::isPictureName(Label17->caption(), cp_text::kQuestionPictureName)) {
        // The name would reach the file as another name: the picture must be copied under a name
        // of its own first. The page stays as it is.
        dialogs().message(cp_text::pictureNameRefusal(Label17->caption()));
        return;
    }
    applyPage(*this, questionPageGone(*this));
    applyPage(*this, answerPage(*this));
    Memo5->setText(Memo3->text());
    Memo3->clear();

    if (state_.entering() && state_.newFilePending) {
        // A new file begins; the finish handler runs Next again for its question 1.
        state_.newFileBegun();
        return;
    }
    if (state_.entering())
        storeEnteredQuestion();
    else
        forwardStep();
}

void Tfrm::BitBtn7Click() {
    switch (state_.backStep) {
    case BackStep::FromQuestions:
        if (state_.shownNo > 1) {
            backwardStep();
            return;
        }
        applyPage(*this, backToGradesPage(*this));
        state_.backToGrades();
        BitBtn1Click();
        break;
    case BackStep::FromGrades:
        applyPage(*this, backToAppearancePage(*this));
        state_.backToAppearance();
        BitBtn1Click();
        break;
    }
}

void Tfrm::composeCaption() {
    const bool entering = state_.entryNo == state_.shownNo;
    if (RadioGroup1->itemIndex() == 1) {
        state_.workFileName = ListBox1->itemText(ListBox1->itemIndex());
        if (entering)
            setWindowTitle(QStringLiteral("Редактирование текстового файла:  ") + state_.workFileName +
                           QStringLiteral("    Номер вводимого вопроса -  ") +
                           QString::number(state_.entryNo));
        else
            setWindowTitle(QStringLiteral("Редактирование текстового файла:   ") + state_.workFileName +
                           QStringLiteral("   Номер редактируемого вопроса -  ") +
                           QString::number(state_.shownNo));
        return;
    }
    if (entering)
        setWindowTitle(QStringLiteral("Создание текстового файла № ") + QString::number(state_.fileNo) +
                       QStringLiteral(". Номер вводимого вопроса -  ") + QString::number(state_.entryNo));
    else
        setWindowTitle(QStringLiteral("Создание текстового файла № ") + QString::number(state_.fileNo) +
                       QStringLiteral(". Номер редактируемого вопроса -  ") +
                       QString::number(state_.shownNo));
}
