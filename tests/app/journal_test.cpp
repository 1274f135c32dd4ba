// The recovery journal seen from the window: work typed, a window that goes away without the exit,
// and the next window on the same folder that offers the work back.
#include "app/cp_text.h"
#include "app/frm_journal.h"
#include "app_fixture.h"
#include "data/file_system.h"
#include "data/journal.h"
#include "faulty_file_system.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <ctime>
#include <filesystem>
#include <functional>

using widgets::ModalResult;

namespace {

namespace fs = std::filesystem;

const QString kPlannedFiles =
    QStringLiteral("Все файлы, которые Вы планировали, созданы. Если будете создавать еще, нажмите ОК. ");
const QString kLeave = QStringLiteral("Вы  уверены, что хотите покинуть программу? ");

using Answers = std::vector<std::pair<QString, int>>;

std::string bytes(const QString& s) {
    return *cp_text::toCp(s);
}

void writeScrambled(const QString& path, const QStringList& plain) {
    std::vector<std::string> lines;
    for (const QString& l : plain)
        lines.push_back(bytes(l));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const std::string b = data::scrambledFile(lines);
    f.write(b.data(), qint64(b.size()));
}

} // namespace

class JournalTest : public AppTest {
protected:
    JournalTest() { keepJournals = true; }

    void next() { press(ui(*frm).BitBtn1); }

    static void typeNumber(widgets::SpinEdit* s, int v) {
        s->setFocus();
        s->selectAll();
        QTest::keyClicks(s, QString::number(v));
    }

    void enterQuestion(const QString& text, const Answers& answers) {
        ASSERT_TRUE(ui(*frm).Pan7->isVisible());
        type(ui(*frm).Memo3, text);
        typeNumber(ui(*frm).SpinEdit3, int(answers.size()));
        press(ui(*frm).BitBtn9);
        for (std::size_t j = 0; j < answers.size(); ++j) {
            type(ui(*frm).otvety[j + 1], answers[j].first);
            typeNumber(ui(*frm).bally[j + 1], answers[j].second);
        }
        next();
    }

    // Creation mode: a title and a grade name typed, then the question page of question 1 (the
    // planned-files box gets OK, so it does not come again for this file).
    void toFirstQuestion() {
        start();
        press(ui(*frm).RadioGroup1->item(0));
        next();
        type(ui(*frm).Edit1, QStringLiteral("Клетка"));
        next();
        type(ui(*frm).ocenca[1], QStringLiteral("Зачёт"));
        type(ui(*frm).ocenca[2], QStringLiteral("Незачёт"));
        dialogs.expectConfirm(ModalResult::Ok, kPlannedFiles);
        next();
    }

    // The window goes away without the exit, as when the program is killed (what the last second
    // changed is written as the window goes).
    void dropWindow() {
        frm.reset();
        QCoreApplication::processEvents();
    }

    // The journals' folder of the window started next (some tests give each case its own).
    QString stateFolder() const {
        return qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/lumrada");
    }
    // The journals, without the lock of a window that is open.
    QStringList stateFiles() const {
        QStringList files = QDir(stateFolder()).entryList(QDir::Files, QDir::Name);
        files.removeIf([](const QString& f) { return f.endsWith(QStringLiteral(".lock")); });
        return files;
    }
    QString journalName() const {
        return QString::fromStdString(data::journalFileName(QDir(folder()).canonicalPath().toStdString()));
    }
    QStringList workFiles() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }
    QString journalPath() const { return stateFolder() + "/" + journalName(); }
    // What the journal on disk holds now: what a crash at this moment would leave.
    data::JournalContents onDisk() const {
        return data::replayJournal(data::parseJournal(readFile(journalPath())).records).contents;
    }
    // Waits, the window's events running, until the journal on disk holds the text.
    bool journalGets(const QString& text) const {
        const std::string b = bytes(text);
        return QTest::qWaitFor([&] { return readFile(journalPath()).find(b) != std::string::npos; }, 10000);
    }
    // The process dies: the journal is what was on disk then (the window writes what changed as it
    // goes away, so that is undone).
    void crash() {
        const std::string left = readFile(journalPath());
        dropWindow();
        QFile::remove(journalPath());
        if (left.empty())
            return;
        QFile f(journalPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(left.data(), qint64(left.size()));
    }

    // The offer, answered; returns its text.
    QString answerOffer(ModalResult answer) {
        dialogs.expectQuestion(answer);
        const int before = int(dialogs.shown().size());
        start();
        EXPECT_EQ(dialogs.shown().size(), before + 1) << "no offer came";
        return dialogs.shown().isEmpty() ? QString() : dialogs.shown().back();
    }
};

TEST_F(JournalTest, TwoQuestionsTypedComeBackWithTheirPageAndFinishAsTyped) {
    toFirstQuestion();
    enterQuestion(QStringLiteral("Что хранит ядро?"),
                  {{QStringLiteral("Гены"), 1}, {QStringLiteral("Воду"), 0}});
    enterQuestion(QStringLiteral("Сколько хромосом?"), {{QStringLiteral("46"), 2}});
    const auto typed = view(*frm).state().questions;
    dropWindow();

    // The journal lies in the state folder, for the owner alone; the working folder has nothing new.
    EXPECT_EQ(stateFiles(), QStringList{journalName()});
#ifndef _WIN32 // Windows has no mode bits: the user's own folder keeps the files private there
    const auto journalMode =
        fs::status(file_paths::toPath(stateFolder() + "/" + journalName())).permissions();
    EXPECT_EQ(journalMode & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    const auto folderMode = fs::status(file_paths::toPath(stateFolder())).permissions();
    EXPECT_EQ(folderMode & fs::perms::all, fs::perms::owner_all);
#endif
    EXPECT_TRUE(workFiles().isEmpty());

    const QString offer = answerOffer(ModalResult::Yes);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Найдена несохранённая работа от \\d\\d\\.\\d\\d\\.\\d{4} "
                                                  "\\d\\d:\\d\\d: файл № 1, вопросов: 2; установки теста\\. "
                                                  "Восстановить\\?$"))
                    .match(offer)
                    .hasMatch())
        << offer.toStdString();
    // Back on the question page of question 3, with both questions and the values of the pages.
    EXPECT_TRUE(ui(*frm).Pan7->isVisible());
    EXPECT_EQ(frm->windowTitle(),
              QStringLiteral("Создание текстового файла № 1. Номер вводимого вопроса -  3"));
    EXPECT_EQ(view(*frm).state().entryNo, 3);
    EXPECT_EQ(view(*frm).state().questions.at(1), typed.at(1));
    EXPECT_EQ(view(*frm).state().questions.at(2), typed.at(2));
    EXPECT_EQ(ui(*frm).Edit1->text(), QStringLiteral("Клетка"));
    EXPECT_EQ(ui(*frm).ocenca[1]->text(), QStringLiteral("Зачёт"));
    EXPECT_EQ(ui(*frm).RadioGroup1->itemIndex(), 0);
    // Restoring wrote nothing into the working folder.
    EXPECT_TRUE(workFiles().isEmpty());

    // Finished as usual, the file holds the two questions.
    dialogs.expectConfirm(ModalResult::Ok);
    dialogs.expectMessage(QStringLiteral("Успешно создан текстовый файл с именем:  ") +
                          QDir::toNativeSeparators(path("bio_1.txt")));
    dialogs.expectConfirm(ModalResult::No, kPlannedFiles);
    press(ui(*frm).BitBtn11);
    EXPECT_EQ(decodedFile(path("bio_1.txt")),
              (QStringList{"^", "Что хранит ядро?", " *", "Гены", ",1", "Воду", ".0", "^",
                           "Сколько хромосом?", " *", "46", ".2"}));

    // The normal end removes the journal.
    dialogs.expectConfirm(ModalResult::Ok, kLeave);
    dialogs.expectMessage();
    frm->close();
    EXPECT_TRUE(stateFiles().isEmpty());
    EXPECT_EQ(dialogs.pending(), 0);
}

// The end of the process while "Успешно создан…" waits for the user finds the journal without the
// questions just written: a restore then cannot write them again into a second file.
TEST_F(JournalTest, ACrashAtTheSuccessMessageLeavesNothingToWriteTwice) {
    toFirstQuestion();
    enterQuestion(QStringLiteral("Первый"), {{QStringLiteral("a"), 1}, {QStringLiteral("b"), 0}});
    enterQuestion(QStringLiteral("Второй"), {{QStringLiteral("c"), 1}, {QStringLiteral("d"), 0}});
    view(*frm).journalFlush();
    ASSERT_EQ(onDisk().questions.size(), 2u);
    const QString success = QStringLiteral("Успешно создан текстовый файл с именем:  ") +
                            QDir::toNativeSeparators(path("bio_1.txt"));
    std::optional<data::JournalContents> atMessage;
    dialogs.whileShown = [&](const QString& text) {
        if (text == success)
            atMessage = onDisk();
    };
    dialogs.expectConfirm(ModalResult::Ok);
    dialogs.expectMessage(success);
    dialogs.expectConfirm(ModalResult::No, kPlannedFiles);
    press(ui(*frm).BitBtn11);
    dialogs.whileShown = nullptr;
    ASSERT_TRUE(atMessage.has_value());
    EXPECT_TRUE(atMessage->questions.empty());
    EXPECT_EQ(dialogs.pending(), 0);
}

// What is typed and not yet stored follows within a second of the last key: a crash then loses none
// of it, and the next start puts it back where it was typed.
TEST_F(JournalTest, TypedWorkSurvivesACrash) {
    // The presses that lead to the page have had their batch: only the typing is left to follow.
    const auto appearance = [this] {
        start();
        press(ui(*frm).RadioGroup1->item(0));
        next();
        view(*frm).journalFlush();
    };
    const auto storeTwo = [this] {
        toFirstQuestion();
        enterQuestion(QStringLiteral("Первый"), {{QStringLiteral("a"), 1}});
        enterQuestion(QStringLiteral("Второй"), {{QStringLiteral("b"), 1}, {QStringLiteral("c"), 0}});
    };
    const struct {
        const char* what;
        std::function<void()> reach;
        const char* typed; // the last text typed
        std::function<void()> check;
    } cases[] = {
        {"a title",
         [&] {
             appearance();
             type(ui(*frm).Edit1, QStringLiteral("Строение клетки"));
         },
         "Строение клетки", [&] { EXPECT_EQ(ui(*frm).Edit1->text(), QStringLiteral("Строение клетки")); }},
        {"a description",
         [&] {
             appearance();
             ui(*frm).Memo6->selectAll();
             type(ui(*frm).Memo6, QStringLiteral("Десять вопросов о клетке"));
         },
         "Десять вопросов о клетке",
         [&] { EXPECT_EQ(ui(*frm).Memo6->text(), QStringLiteral("Десять вопросов о клетке")); }},
        {"grade names and a message",
         [&] {
             appearance();
             next();
             view(*frm).journalFlush();
             type(ui(*frm).ocenca[1], QStringLiteral("Отлично"));
             type(ui(*frm).komment[1], QStringLiteral("Молодец"));
         },
         "Молодец",
         [&] {
             EXPECT_TRUE(ui(*frm).Pan6->isVisible());
             EXPECT_EQ(ui(*frm).ocenca[1]->text(), QStringLiteral("Отлично"));
             EXPECT_EQ(ui(*frm).komment[1]->text(), QStringLiteral("Молодец"));
         }},
        {"the question being typed",
         [&] {
             toFirstQuestion();
             view(*frm).journalFlush();
             type(ui(*frm).Memo3, QStringLiteral("Что хранит ядро?"));
             typeNumber(ui(*frm).SpinEdit3, 3);
         },
         "Что хранит ядро?",
         [&] {
             EXPECT_TRUE(ui(*frm).Pan7->isVisible());
             EXPECT_EQ(ui(*frm).Memo3->text(), QStringLiteral("Что хранит ядро?"));
             EXPECT_EQ(ui(*frm).SpinEdit3->value(), 3);
         }},
        {"answers typed after Ввод, then stored by Next",
         [&] {
             toFirstQuestion();
             type(ui(*frm).Memo3, QStringLiteral("Где ДНК?"));
             typeNumber(ui(*frm).SpinEdit3, 2);
             press(ui(*frm).BitBtn9);
             type(ui(*frm).otvety[1], QStringLiteral("В ядре"));
             typeNumber(ui(*frm).bally[1], 2);
             type(ui(*frm).otvety[2], QStringLiteral("В вакуоли"));
         },
         "В вакуоли",
         [&] {
             EXPECT_TRUE(ui(*frm).Pan8->isVisible());
             EXPECT_EQ(ui(*frm).Memo5->text(), QStringLiteral("Где ДНК?"));
             EXPECT_EQ(ui(*frm).otvety[1]->text(), QStringLiteral("В ядре"));
             EXPECT_EQ(ui(*frm).bally[1]->value(), 2);
             EXPECT_EQ(ui(*frm).otvety[2]->text(), QStringLiteral("В вакуоли"));
             EXPECT_FALSE(ui(*frm).otvety[3]->isVisible());
             next();
             EXPECT_EQ(view(*frm).state().entryNo, 2);
             const auto& q = view(*frm).state().questions.at(1);
             EXPECT_EQ(q.questionText, bytes(QStringLiteral("Где ДНК?")));
             EXPECT_EQ(q.answerCount, 2);
             EXPECT_EQ(q.answers[2], bytes(QStringLiteral("В вакуоли")));
             EXPECT_EQ(q.points[1], 2);
         }},
        {"a change to a stored question, not saved",
         [&] {
             storeTwo();
             press(ui(*frm).BitBtn7);
             view(*frm).journalFlush();
             ui(*frm).otvety[2]->selectAll();
             type(ui(*frm).otvety[2], QStringLiteral("изменён"));
         },
         "изменён",
         [&] {
             EXPECT_TRUE(ui(*frm).Pan8->isVisible());
             EXPECT_EQ(ui(*frm).Memo5->text(), QStringLiteral("Второй"));
             EXPECT_EQ(ui(*frm).otvety[1]->text(), QStringLiteral("b"));
             EXPECT_EQ(ui(*frm).otvety[2]->text(), QStringLiteral("изменён"));
             // Still a change on screen: the stored question is as it was until it is saved.
             EXPECT_EQ(view(*frm).state().questions.at(2).answers[2], "c");
             press(ui(*frm).BitBtn14);
             EXPECT_EQ(view(*frm).state().questions.at(2).answers[2], bytes(QStringLiteral("изменён")));
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qputenv("XDG_STATE_HOME", (root.path() + QStringLiteral("/typed%1").arg(++n)).toLocal8Bit());
        c.reach();
        ASSERT_TRUE(journalGets(QString::fromUtf8(c.typed)));
        crash();
        answerOffer(ModalResult::Yes);
        c.check();
        EXPECT_EQ(dialogs.pending(), 0);
        dropWindow();
    }
}

// A box that the steps of a restore show (the planned files, answered No before, come again) finds
// the journal being restored as it was: nothing is written until the work is back whole.
TEST_F(JournalTest, ARestoreWritesNothingUntilTheWorkIsBack) {
    start();
    press(ui(*frm).RadioGroup1->item(0));
    next();
    next();
    type(ui(*frm).ocenca[1], QStringLiteral("Зачёт"));
    type(ui(*frm).ocenca[2], QStringLiteral("Незачёт"));
    dialogs.expectConfirm(ModalResult::No, kPlannedFiles);
    next();
    type(ui(*frm).Memo3, QStringLiteral("Набранный вопрос"));
    ASSERT_TRUE(journalGets(QStringLiteral("Набранный вопрос")));
    crash();
    const std::string before = readFile(journalPath());

    dialogs.expectQuestion(ModalResult::Yes);
    dialogs.expectConfirm(ModalResult::No, kPlannedFiles);
    std::string during;
    dialogs.whileShown = [&](const QString& text) {
        if (text == kPlannedFiles)
            during = readFile(journalPath());
    };
    start();
    dialogs.whileShown = nullptr;
    EXPECT_EQ(during, before);
    EXPECT_EQ(ui(*frm).Memo3->text(), QStringLiteral("Набранный вопрос"));
    // Once back, the work is this run's journal.
    EXPECT_EQ(onDisk().draft.question.questionText, bytes(QStringLiteral("Набранный вопрос")));
    EXPECT_EQ(dialogs.pending(), 0);
}

// What a press stores is in the journal as the press ends, before any batch: a crash right after
// it loses nothing.
TEST_F(JournalTest, WhatAPressStoresIsInTheJournalAtOnce) {
    const auto storeThree = [this] {
        toFirstQuestion();
        for (const char* text : {"Q1", "Q2", "Q3"})
            enterQuestion(QString::fromLatin1(text), {{QStringLiteral("a"), 1}, {QStringLiteral("b"), 0}});
    };
    const struct {
        const char* what;
        std::function<void()> press;
        std::function<void(const data::JournalContents&)> check;
    } cases[] = {
        {"Дальше", [&] { storeThree(); },
         [](const data::JournalContents& c) {
             ASSERT_EQ(c.questions.size(), 3u);
             EXPECT_EQ(c.questions[2].questionText, "Q3");
         }},
        {"Ввод",
         [&] {
             toFirstQuestion();
             type(ui(*frm).Memo3, QStringLiteral("Q"));
             press(ui(*frm).BitBtn9);
         },
         [](const data::JournalContents& c) { EXPECT_EQ(c.draft.page, data::DraftPage::Answers); }},
        {"Сохранить изменения",
         [&] {
             storeThree();
             press(ui(*frm).BitBtn7);
             ui(*frm).otvety[1]->setText(QStringLiteral("z"));
             press(ui(*frm).BitBtn14);
         },
         [](const data::JournalContents& c) {
             ASSERT_EQ(c.questions.size(), 3u);
             EXPECT_EQ(c.questions[2].answers[1], "z");
         }},
        {"Убрать вопрос",
         [&] {
             storeThree();
             press(ui(*frm).BitBtn7);
             press(ui(*frm).BitBtn7);
             dialogs.expectQuestion(ModalResult::Yes);
             press(ui(*frm).BitBtn27);
         },
         [](const data::JournalContents& c) {
             ASSERT_EQ(c.questions.size(), 2u);
             EXPECT_EQ(c.questions[1].questionText, "Q3");
         }},
        {"Закончить создание файла",
         [&] {
             storeThree();
             dialogs.expectConfirm(ModalResult::Ok);
             dialogs.expectMessage(QStringLiteral("Успешно создан текстовый файл с именем:  ") +
                                   QDir::toNativeSeparators(path("bio_1.txt")));
             dialogs.expectConfirm(ModalResult::No, kPlannedFiles);
             press(ui(*frm).BitBtn11);
         },
         [](const data::JournalContents& c) {
             EXPECT_TRUE(c.questions.empty());
             ASSERT_TRUE(c.state.has_value());
             EXPECT_EQ(c.state->fileNo, 2);
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qputenv("XDG_STATE_HOME", (root.path() + QStringLiteral("/pressed%1").arg(++n)).toLocal8Bit());
        c.press();
        c.check(onDisk());
        EXPECT_EQ(dialogs.pending(), 0);
        dropWindow();
    }
}

// The sections mode: its topics come back once, and the settings written at the exit hold them once.
TEST_F(JournalTest, SectionsModeTopicsComeBackOnce) {
    start();
    press(ui(*frm).RadioGroup1->item(0));
    next();
    press(ui(*frm).RadioGroup2->item(2));
    typeNumber(ui(*frm).SpinEdit4, 2);
    ASSERT_TRUE(ui(*frm).Memo7->isVisible());
    ui(*frm).Memo7->moveCursor(QTextCursor::End);
    type(ui(*frm).Memo7, QStringLiteral("\nБотаника\nЗоология"));
    const QStringList topics{QStringLiteral("Ботаника"), QStringLiteral("Зоология")};
    ASSERT_EQ(ui(*frm).Memo7->lines().mid(1), topics);
    next();
    type(ui(*frm).ocenca[1], QStringLiteral("Зачёт"));
    type(ui(*frm).ocenca[2], QStringLiteral("Незачёт"));
    ASSERT_TRUE(journalGets(QStringLiteral("Незачёт")));
    crash();

    answerOffer(ModalResult::Yes);
    EXPECT_TRUE(ui(*frm).Pan6->isVisible());
    EXPECT_EQ(ui(*frm).RadioGroup2->itemIndex(), 2);
    EXPECT_EQ(ui(*frm).SpinEdit4->value(), 2);
    EXPECT_EQ(ui(*frm).Memo7->lines().mid(1), topics);

    dialogs.expectConfirm(ModalResult::Ok, kLeave);
    dialogs.expectMessage();
    frm->close();
    const QStringList settings = decodedFile(path("bio_0.txt"));
    EXPECT_EQ(settings.count(QStringLiteral("Ботаника")), 1)
        << dialogs.shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(settings.count(QStringLiteral("Зоология")), 1);
    EXPECT_EQ(dialogs.pending(), 0);
}

// The page that was on screen is the page that comes back, and the walk goes on from it as usual.
TEST_F(JournalTest, EachPageComesBackAndTheWalkGoesOn) {
    const auto threeStored = [this] {
        toFirstQuestion();
        for (const char* text : {"Q1", "Q2", "Q3"})
            enterQuestion(QString::fromLatin1(text), {{QStringLiteral("a"), 1}});
    };
    const auto back = [this] { press(ui(*frm).BitBtn7); };
    const auto question = [this](int k) { return view(*frm).state().questions.at(k).questionText; };
    const struct {
        const char* what;
        std::function<void()> reach;
        std::function<void()> check;
    } cases[] = {
        {"appearance page",
         [&] {
             start();
             press(ui(*frm).RadioGroup1->item(0));
             next();
             type(ui(*frm).Edit1, QStringLiteral("Тест"));
         },
         [&] {
             EXPECT_TRUE(ui(*frm).Pan4->isVisible());
             EXPECT_EQ(view(*frm).state().step, WizardStep::LeaveAppearance);
             EXPECT_EQ(ui(*frm).Edit1->text(), QStringLiteral("Тест"));
         }},
        {"grade-level page",
         [&] {
             start();
             press(ui(*frm).RadioGroup1->item(0));
             next();
             next();
         },
         [&] {
             EXPECT_TRUE(ui(*frm).Pan6->isVisible());
             EXPECT_TRUE(ui(*frm).ocenca[2]->isVisible());
             EXPECT_FALSE(ui(*frm).Pan4->isVisible());
         }},
        {"stored question 2, reached by Back",
         [&] {
             threeStored();
             back();
             back();
         },
         [&] {
             EXPECT_TRUE(ui(*frm).Pan8->isVisible());
             EXPECT_EQ(ui(*frm).Memo5->text(), QStringLiteral("Q2"));
             EXPECT_EQ(frm->windowTitle(),
                       QStringLiteral("Создание текстового файла № 1. Номер редактируемого вопроса -  2"));
             next();
             EXPECT_EQ(ui(*frm).Memo5->text(), QStringLiteral("Q3"));
             next();
             EXPECT_TRUE(ui(*frm).Pan7->isVisible());
             EXPECT_EQ(frm->windowTitle(),
                       QStringLiteral("Создание текстового файла № 1. Номер вводимого вопроса -  4"));
         }},
        {"grade-level page, reached by Back from the questions",
         [&] {
             threeStored();
             back();
             back();
             back();
             back();
         },
         [&] {
             EXPECT_TRUE(ui(*frm).Pan6->isVisible());
             EXPECT_EQ(view(*frm).state().entryNo, 4);
             EXPECT_EQ(question(3), "Q3");
             // Next shows stored question 1 again, as after Back.
             next();
             EXPECT_TRUE(ui(*frm).Pan8->isVisible());
             EXPECT_EQ(ui(*frm).Memo5->text(), QStringLiteral("Q1"));
         }},
        {"a question removed from the middle",
         [&] {
             threeStored();
             back();
             back();
             dialogs.expectQuestion(ModalResult::Yes);
             press(ui(*frm).BitBtn27);
         },
         [&] {
             EXPECT_EQ(view(*frm).state().entryNo, 3);
             EXPECT_EQ(question(1), "Q1");
             EXPECT_EQ(question(2), "Q3");
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qputenv("XDG_STATE_HOME", (root.path() + QStringLiteral("/pages%1").arg(++n)).toLocal8Bit());
        c.reach();
        dropWindow();
        answerOffer(ModalResult::Yes);
        c.check();
        EXPECT_EQ(dialogs.pending(), 0);
        dropWindow();
    }
}

// Editing: the file in work, the stored question on screen and a saved change come back; a file
// changed on disk since is named in the offer.
TEST_F(JournalTest, EditedFileAndStoredQuestionComeBackAndAChangedFileIsNamed) {
    writeScrambled(path("bio_0.txt"),
                   {"Тест", "4", "$00FFFF2B", "000000FF", "$00BBFFFF", "*", "1",   "Описание",
                    ".",    "2", "Да",        "*",        "60",        "*", "Нет", "*",
                    "0",    "*", ".",         "jes",      "0",         "."});
    writeScrambled(path("bio_1.txt"), {"^", "Первый", " *", "a", ".1", "^", "Второй", " *", "b", ".1", "^",
                                       "Третий", " *", "c", ".1"});
    start();
    press(ui(*frm).RadioGroup1->item(1));
    next();
    ui(*frm).ListBox1->setItemIndex(0);
    press(ui(*frm).BitBtn1); // the grade-level page
    next();                  // question 1
    next();                  // question 2
    ui(*frm).otvety[1]->selectAll();
    type(ui(*frm).otvety[1], QStringLiteral("изменён"));
    press(ui(*frm).BitBtn14);
    dropWindow();

    const QString offer = answerOffer(ModalResult::Yes);
    EXPECT_TRUE(
        offer.contains(QStringLiteral(": файл bio_1.txt, вопросов: 3; установки теста. Восстановить?")))
        << offer.toStdString();
    EXPECT_EQ(
        frm->windowTitle(),
        QStringLiteral("Редактирование текстового файла:   bio_1.txt   Номер редактируемого вопроса -  2"));
    EXPECT_TRUE(ui(*frm).Pan8->isVisible());
    EXPECT_EQ(ui(*frm).Memo5->text(), QStringLiteral("Второй"));
    EXPECT_EQ(ui(*frm).otvety[1]->text(), QStringLiteral("изменён"));
    EXPECT_EQ(ui(*frm).Edit1->text(), QStringLiteral("Тест"));
    dropWindow();

    // The file changes on disk meanwhile: the offer still comes, and says so.
    writeScrambled(path("bio_1.txt"), {"^", "Другой", " *", "x", ".1"});
    fs::last_write_time(path("bio_1.txt").toStdString(),
                        fs::last_write_time(path("bio_1.txt").toStdString()) - std::chrono::hours(1));
    const QString warned = answerOffer(ModalResult::Yes);
    EXPECT_TRUE(
        warned.contains(QStringLiteral("Внимание: файл bio_1.txt с тех пор изменён на диске. Восстановить?")))
        << warned.toStdString();
    EXPECT_EQ(ui(*frm).Memo5->text(), QStringLiteral("Второй"));
    dropWindow();

    // The file is gone: its questions have nowhere to go, and the journal that holds them is kept aside.
    QFile::remove(path("bio_1.txt"));
    dialogs.expectQuestion(ModalResult::Yes);
    dialogs.expectMessage(
        QStringLiteral("Файла bio_1.txt больше нет в папке: его вопросы не восстановлены."));
    start();
    EXPECT_TRUE(ui(*frm).Pan4->isVisible());
    const QStringList kept = stateFiles();
    ASSERT_EQ(kept.size(), 2) << kept.join(' ').toStdString();
    const QString aside = kept[0] == journalName() ? kept[1] : kept[0];
    EXPECT_EQ(data::replayJournal(data::parseJournal(readFile(stateFolder() + "/" + aside)).records)
                  .contents.questions.size(),
              3u);
}

// No: the journal is kept aside under its date and the run starts as usual; asides older than 30
// days go at the next start.
TEST_F(JournalTest, DeclinedWorkIsKeptAsideAndOldAsidesGo) {
    toFirstQuestion();
    enterQuestion(QStringLiteral("Один"), {{QStringLiteral("a"), 1}});
    dropWindow();

    const std::string name = journalName().toStdString();
    const std::time_t now = std::time(nullptr);
    const QString old = QString::fromStdString(data::journalAsideName(name, now - 40 * 86400));
    const QString recent = QString::fromStdString(data::journalAsideName(name, now - 10 * 86400));
    for (const QString& aside : {old, recent}) {
        QFile f(stateFolder() + "/" + aside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    answerOffer(ModalResult::No);
    EXPECT_TRUE(ui(*frm).Pan2->isVisible());
    EXPECT_EQ(view(*frm).state().entryNo, 1);
    EXPECT_EQ(ui(*frm).Edit1->text(), QString());
    const QStringList files = stateFiles();
    EXPECT_FALSE(files.contains(journalName()));
    EXPECT_FALSE(files.contains(old));
    EXPECT_TRUE(files.contains(recent));
    ASSERT_EQ(files.size(), 2) << files.join(' ').toStdString();
    const QString kept = files[0] == recent ? files[1] : files[0];
    EXPECT_TRUE(data::journalAsideTime(kept.toStdString()).has_value()) << kept.toStdString();
    EXPECT_EQ(data::replayJournal(data::parseJournal(readFile(stateFolder() + "/" + kept)).records)
                  .contents.questions.size(),
              1u);
    dropWindow();

    // Nothing was chosen in the declined run: no offer the next time.
    start();
    EXPECT_TRUE(ui(*frm).Pan2->isVisible());
}

// A journal that cannot be read from its first line on is not offered, and not thrown away.
TEST_F(JournalTest, AnUnreadableJournalIsKeptAsideUnoffered) {
    QDir().mkpath(stateFolder());
    QFile f(stateFolder() + "/" + journalName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a journal\n");
    f.close();
    start();
    EXPECT_TRUE(ui(*frm).Pan2->isVisible());
    const QStringList files = stateFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(data::journalAsideTime(files[0].toStdString()).has_value()) << files[0].toStdString();
    EXPECT_EQ(readFile(stateFolder() + "/" + files[0]), "not a journal\n");
}

// A second window on a folder where another one works neither offers the other's work nor
// touches its journal.
TEST_F(JournalTest, ASecondWindowOnTheSameFolderKeepsNoJournal) {
    toFirstQuestion();
    enterQuestion(QStringLiteral("Один"), {{QStringLiteral("a"), 1}});
    view(*frm).journalFlush();
    const std::string before = readFile(stateFolder() + "/" + journalName());
    // The first window lives on (its lock is held by this process).
    std::unique_ptr<Tfrm> first = std::move(frm);
    dialogs.expectWarning(
        QStringLiteral("Лумрада уже открыта в этой папке в другом окне: восстановление "
                       "несохранённой работы в этом окне недоступно. Работа продолжается как "
                       "обычно."));
    start();
    EXPECT_TRUE(ui(*frm).Pan2->isVisible());
    press(ui(*frm).RadioGroup1->item(0));
    next();
    view(*frm).journalFlush();
    dropWindow();
    EXPECT_EQ(readFile(stateFolder() + "/" + journalName()), before);
    EXPECT_EQ(stateFiles(), QStringList{journalName()});
    first.reset();
}

// The journal's lock belongs to a live process. While a window of another process holds the folder,
// a window here offers nothing and, even when it ends normally, neither removes nor sets aside the
// other's journal. Once that process is killed, the next window offers the work, whatever number
// the dead process had (under Wine the next process may get the same one).
TEST_F(JournalTest, AKilledProcessBlocksNothingAndALiveOneKeepsItsJournal) {
    toFirstQuestion();
    enterQuestion(QStringLiteral("Один"), {{QStringLiteral("a"), 1}});
    dropWindow();
    const QString journal = stateFolder() + "/" + journalName();
    const QString lockFile = journal + QStringLiteral(".lock");
    const std::string before = readFile(journal);
    ASSERT_FALSE(before.empty());

    QProcess holder;
#ifdef _WIN32
    const QString program = QStringLiteral("/journal_lock_holder.exe");
#else
    const QString program = QStringLiteral("/journal_lock_holder");
#endif
    holder.start(QCoreApplication::applicationDirPath() + program, {lockFile});
    ASSERT_TRUE(holder.waitForStarted(60000)) << holder.errorString().toStdString();
    while (!holder.canReadLine() && holder.state() == QProcess::Running)
        holder.waitForReadyRead(60000);
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("held"));

    dialogs.expectWarning(
        QStringLiteral("Лумрада уже открыта в этой папке в другом окне: восстановление "
                       "несохранённой работы в этом окне недоступно. Работа продолжается как "
                       "обычно."));
    start();
    EXPECT_TRUE(ui(*frm).Pan2->isVisible());
    press(ui(*frm).RadioGroup1->item(0));
    next();
    type(ui(*frm).Edit1, QStringLiteral("Другое окно"));
    view(*frm).journalFlush();
    dialogs.expectConfirm(ModalResult::Ok, kLeave);
    frm->close();
    dropWindow();
    EXPECT_EQ(readFile(journal), before);
    EXPECT_EQ(stateFiles(), QStringList{journalName()});
    EXPECT_EQ(dialogs.pending(), 0);

    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(60000));
    // What a lock by process number would hold against the next start: this very process named
    // as the holder.
    QFile stale(lockFile);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
                QCoreApplication::applicationName().toUtf8() + "\n" + QSysInfo::machineHostName().toUtf8() +
                "\n");
    stale.close();
    const QString offer = answerOffer(ModalResult::Yes);
    EXPECT_TRUE(offer.contains(QStringLiteral("файл № 1, вопросов: 1"))) << offer.toStdString();
    EXPECT_EQ(view(*frm).state().entryNo, 2);
    EXPECT_EQ(view(*frm).state().questions.at(1).questionText, bytes(QStringLiteral("Один")));
}

// A lock that cannot be had at all (a folder stands at its name) is said once, in Russian with the
// file named, and the work goes on without a journal.
TEST_F(JournalTest, ALockFileThatCannotBeOpenedIsToldOnce) {
    ASSERT_TRUE(QDir().mkpath(stateFolder() + "/" + journalName() + QStringLiteral(".lock")));
    dialogs.expectWarning();
    start();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().back().startsWith(
        QStringLiteral("Восстановление несохранённой работы недоступно: не удалось открыть файл блокировки "
                       "журнала «")))
        << dialogs.shown().back().toStdString();
    EXPECT_TRUE(dialogs.shown().back().endsWith(QStringLiteral("Работа продолжается как обычно.")));
    press(ui(*frm).RadioGroup1->item(0));
    next();
    type(ui(*frm).Edit1, QStringLiteral("Тест"));
    next();
    view(*frm).journalFlush();
    EXPECT_TRUE(stateFiles().isEmpty());
    EXPECT_EQ(dialogs.pending(), 0);
}

// Leaving without saving is a normal end too; before any choice no journal is made at all.
TEST_F(JournalTest, LeavingWithoutSavingRemovesTheJournal) {
    start();
    view(*frm).journalFlush();
    EXPECT_TRUE(stateFiles().isEmpty());
    press(ui(*frm).RadioGroup1->item(0));
    next();
    type(ui(*frm).Edit1, QStringLiteral("Тест"));
    view(*frm).journalFlush();
    EXPECT_EQ(stateFiles(), QStringList{journalName()});
    dialogs.expectConfirm(ModalResult::Ok, kLeave);
    frm->close();
    EXPECT_TRUE(stateFiles().isEmpty());
    EXPECT_TRUE(workFiles().isEmpty());
}

// Each call of the journal's writer fails in turn: the user is told once, journaling stops, and the
// work goes on to the files as usual.
TEST_F(JournalTest, AFailingJournalIsToldOnceAndWorkGoesOn) {
    data::RealFileSystem real;
    data::FaultyFileSystem faulty(real);
    data::ScopedFileSystem scope(faulty);
    // The first write of the journal, as Next leaves the instructions page: create, write, flush,
    // close, rename, the folder forced to disk, open at its end. The next one, as Next leaves the
    // appearance page: the write at once, the flush with the batch.
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        qputenv("XDG_STATE_HOME", (root.path() + QStringLiteral("/state%1").arg(n)).toLocal8Bit());
        start();
        press(ui(*frm).RadioGroup1->item(0));
        faulty.failCall(n);
        if (n <= 7)
            dialogs.expectWarning();
        next();
        type(ui(*frm).Edit1, QStringLiteral("Тест"));
        if (n == 8)
            dialogs.expectWarning();
        next();
        if (n == 9)
            dialogs.expectWarning();
        view(*frm).journalFlush();
        EXPECT_TRUE(faulty.failed());
        EXPECT_TRUE(
            dialogs.shown().back().startsWith(QStringLiteral("Восстановление несохранённой работы "
                                                             "недоступно: не удалось записать журнал")))
            << dialogs.shown().back().toStdString();
        // Later changes are not journaled, and nobody is told again.
        type(ui(*frm).ocenca[1], QStringLiteral("Зачёт"));
        type(ui(*frm).ocenca[2], QStringLiteral("Незачёт"));
        view(*frm).journalFlush();
        faulty.failCall(0);
        dialogs.expectConfirm(ModalResult::Ok, kLeave);
        dialogs.expectMessage();
        frm->close();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(decodedFile(path("bio_0.txt")).value(0), QStringLiteral("Тест"));
        QFile::setPermissions(path("bio_0.txt"), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(path("bio_0.txt"));
        dropWindow();
    }
}
