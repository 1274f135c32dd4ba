// The step machine behind Next and Back: the pages of the wizard, the section choice and the window
// captions. The walk through the questions (step 3 and Back on the question pages) is in
// frm_stepping.cpp.
#include "app/cp_text.h"
#include "app/nabor.h"
#include "app/texts.h"
#include "data/working_folder.h"

#include <QFileInfo>
#include <initializer_list>

namespace {

void showAll(std::initializer_list<QWidget*> ws) {
    for (QWidget* w : ws)
        w->show();
}
void hideAll(std::initializer_list<QWidget*> ws) {
    for (QWidget* w : ws)
        w->hide();
}
void disableAll(std::initializer_list<QWidget*> ws) {
    for (QWidget* w : ws)
        w->setEnabled(false);
}

constexpr int kSectionCount = int(data::sectionPrefixes.size());

// Step 1, creation mode: the line of the topics memo on which a selection ends names the section of
// the new files (line k, section k); line 0 is the memo's heading and changes nothing.
void chooseSectionFromTopics(Tfrm& f) {
    if (f.Memo7->selLength() == 0)
        return;
    const int line = f.Memo7->selEndLine();
    if (line == 0)
        return;
    if (line > kSectionCount) {
        f.dialogs().message(
            QStringLiteral("Программа рассчитана на 10 разделов! Обратитесь к разработчику."));
        return;
    }
    f.prefix = QString::fromLatin1(data::sectionPrefixes[std::size_t(line - 1)]);
}

} // namespace

void Tfrm::BitBtn1Click() {
    if (!gateOpen()) // nothing acts before the right password
        return;
    switch (BitBtn1->tag()) {
    case 0: {
        // Step 0: leave the instructions page.
        const int mode = RadioGroup1->itemIndex();
        if (mode == -1) {
            dialogs().message(QStringLiteral("Вы не сделали выбор!"));
            return;
        }
        if (mode == 0) {
            Label18->hide();
            ListBox1->hide();
            if (settingsLoaded == 0 &&
                QFileInfo::exists(workingFolder() + QString::fromLatin1(data::settingsFileName))) {
                readSettingsFile();
                // A settings file that could not be read leaves the instructions page on screen;
                // the next Next tries again.
                if (settingsLoaded == 0)
                    return;
            }
        } else {
            // Editing always reads the settings; a missing file is reported by the reader.
            if (settingsLoaded == 0) {
                readSettingsFile();
                if (settingsLoaded == 0)
                    return;
            }
            Label18->show();
            ListBox1->show();
            editingChosen = 1;
            SpinEdit2->setReadOnly(true);
            SpinEdit1->setReadOnly(true);
            Memo7->hide();
        }
        BitBtn1->setTag(1);
        showAll({Pan4, Pan5, SpinEdit2, Label8});
        hideAll({Pan2, Pan3, Pan6, Pan7, Memo7, Label9, Label15, Label17, BitBtn8, BitBtn10, BitBtn11,
                 BitBtn12, BitBtn13, BitBtn25, BitBtn26, BitBtn27, BitBtn28});
        disableAll({BitBtn7, BitBtn8, BitBtn14, BitBtn28});
        break;
    }
    case 1: {
        // Step 1: leave the appearance page for the grade-level page.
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
            chooseSectionFromTopics(*this);
        if (editing && fileLoaded == 0) {
            // The chosen file is read before the page changes: a file that cannot be read keeps
            // the appearance page on screen (its reader has said why), so another can be chosen.
            readQuestionFile();
            if (fileLoaded == 0)
                return;
        }

        showAll({Pan5, Pan6, BitBtn8, Label15, BitBtn25, BitBtn26});
        hideAll({Pan2, Pan3, Pan4, Pan7, Label18, ListBox1, Memo7, SpinEdit2, Label8, Label9, Label17,
                 BitBtn10, BitBtn11, BitBtn12, BitBtn13, BitBtn27, BitBtn28});
        disableAll({BitBtn8, BitBtn14, BitBtn28});
        // Back stays as it was: disabled when coming from the appearance page, enabled when coming
        // back from the questions.
        if (ocenca[1]->isVisible())
            ocenca[1]->setFocus();

        // Nothing stored yet and the question being entered on screen: the next page is its
        // question page again, so that no empty question is stored as question 1.
        const bool nothingStored = entryNo == 1 && shownNo == entryNo;
        if (!editing) {
            for (int i = 1; i <= SpinEdit2->value(); ++i) {
                const auto n = std::size_t(i);
                showAll({ocenca[n], komment[n], prozent[n], knopki[n], risunok[n]});
                widgets::setTabPosition(ocenca[n], 3 * (i - 1));
                widgets::setTabPosition(komment[n], 3 * (i - 1) + 1);
                widgets::setTabPosition(prozent[n], 3 * (i - 1) + 2);
            }
            if (ocenca[1]->isVisible())
                ocenca[1]->setFocus();
            // After Back with questions stored, Next shows stored question 1 again (step 3), also
            // when the file was added while editing; a question typed there is never dropped.
            BitBtn1->setTag(cameBack == 1 && entryNo > 1 ? 3 : 2);
        } else {
            // The grade rows were made visible by the settings reader.
            BitBtn1->setTag(nothingStored ? 2 : 3);
            BitBtn11->setCaption(QStringLiteral("Закончить редактирование"));
            SpinEdit2->setReadOnly(true);
        }
        // Going straight to the question page: there is no stored question 1 to show again.
        if (BitBtn1->tag() == 2 && nothingStored)
            cameBack = 0;
        break;
    }
    case 2: {
        // Step 2: the question page for the question being entered.
        showAll({Pan7, Image1, Image2, BitBtn12, BitBtn13, BitBtn27, BitBtn11});
        hideAll({Pan2, Pan6, Pan8, Label18, ListBox1, Memo7, Image5, Image6, Label17, BitBtn10, BitBtn25,
                 BitBtn26, BitBtn28});
        disableAll({BitBtn1, BitBtn8, BitBtn12, BitBtn13, BitBtn14, BitBtn27, BitBtn28});
        BitBtn7->setEnabled(true);
        BitBtn11->setEnabled(true);
        Memo2->setText(texts::kMemo2Text);
        Memo3->setFocus();
        SpinEdit3->setValue(SpinEdit3->minValue());
        if (RadioGroup1->itemIndex() == 0 && SpinEdit1->value() == fileNo) {
            const widgets::ModalResult answer = dialogs().confirm(QStringLiteral(
                "Все файлы, которые Вы планировали, созданы. Если будете создавать еще, нажмите ОК. "));
            if (answer == widgets::ModalResult::Ok)
                SpinEdit1->setValue(SpinEdit1->value() + 1);
        }
        if (RadioGroup2->itemIndex() == 2) {
            BitBtn28->show();
            BitBtn28->setEnabled(true);
        }
        // The last stored question was removed and Next stored the emptied page in its slot: take
        // that advance back, so the slot becomes the one of the question being entered.
        if (removedPending == 1) {
            --entryNo;
            --shownNo;
            removedPending = 0;
        }
        BitBtn1->setTag(3);
        // Back from the question page leads to the question before it or to the grade-level page,
        // also when this page follows the grade-level page reached by Back.
        BitBtn7->setTag(0);
        composeCaption();
        break;
    }
    case 3: {
        // Step 3: leave the question or answer page.
        const bool storing = entryNo == shownNo && BitBtn11->tag() == 0;
        if (storing && entryNo > data::maxQuestions) {
            // The array holds 100 questions; the page stays as it is.
            dialogs().message(
                QStringLiteral("Больше нельзя! В текстовом файле не может быть больше 100 вопросов!"));
            return;
        }
        if (storing && !cp_text::isPictureName(Label17->caption(), cp_text::kQuestionPictureName)) {
            // The name would reach the file as another name: the picture must be copied under a
            // name of its own first. The page stays as it is.
            dialogs().message(cp_text::pictureNameRefusal(Label17->caption()));
            return;
        }
        hideAll({Label18, ListBox1, BitBtn25, BitBtn26, BitBtn28, Pan7, Memo7});
        disableAll({BitBtn28, BitBtn11, BitBtn8});
        showAll({Pan8, BitBtn11});
        Memo5->setText(Memo3->text());
        Memo3->clear();

        if (entryNo == shownNo && BitBtn11->tag() != 0) {
            // A new file begins; the finish handler runs Next again for its question 1.
            entryNo = 1;
            shownNo = 1;
            BitBtn11->setTag(0);
            BitBtn1->setTag(2);
            return;
        }
        if (entryNo == shownNo)
            storeEnteredQuestion();
        else
            forwardStep();
        break;
    }
    default:
        break;
    }
}

void Tfrm::BitBtn7Click() {
    switch (BitBtn7->tag()) {
    case 0:
        if (shownNo > 1) {
            backwardStep();
            return;
        }
        // From question 1 back to the grade-level page.
        BitBtn1->setEnabled(true);
        BitBtn11->setEnabled(false);
        Pan7->hide();
        Pan8->hide();
        Pan6->show();
        showAll({Image1, Image2});
        hideAll({Image5, Image6});
        BitBtn1->setTag(1);
        BitBtn7->setTag(1);
        cameBack = 1;
        BitBtn1Click();
        break;
    case 1:
        // From the grade-level page back to the appearance page.
        cameBack = 1;
        BitBtn1->setTag(0);
        Pan4->show();
        BitBtn11->setEnabled(false);
        BitBtn7->setTag(0);
        BitBtn1->setEnabled(true);
        BitBtn1Click();
        break;
    default:
        break;
    }
}

void Tfrm::composeCaption() {
    const bool entering = entryNo == shownNo;
    if (RadioGroup1->itemIndex() == 1) {
        workFileName = ListBox1->itemText(ListBox1->itemIndex());
        if (entering)
            setWindowTitle(QStringLiteral("Редактирование текстового файла:  ") + workFileName +
                           QStringLiteral("    Номер вводимого вопроса -  ") + QString::number(entryNo));
        else
            setWindowTitle(QStringLiteral("Редактирование текстового файла:   ") + workFileName +
                           QStringLiteral("   Номер редактируемого вопроса -  ") + QString::number(shownNo));
        return;
    }
    if (entering)
        setWindowTitle(QStringLiteral("Создание текстового файла № ") + QString::number(fileNo) +
                       QStringLiteral(". Номер вводимого вопроса -  ") + QString::number(entryNo));
    else
        setWindowTitle(QStringLiteral("Создание текстового файла № ") + QString::number(fileNo) +
                       QStringLiteral(". Номер редактируемого вопроса -  ") + QString::number(shownNo));
}
