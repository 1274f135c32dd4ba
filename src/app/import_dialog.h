// The import dialog: what was recognised in a source, before anything in the file in work changes.
// Each question with its answers (the right ones marked) and its picture small, with a check box;
// what was left aside or changed, with its place in the source; how many questions the file can
// still take.
#pragma once

#include "import/import_source.h"

#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

class ImportDialog : public QDialog {
    Q_OBJECT
public:
    // room: how many questions the file in work can still take.
    ImportDialog(const import::ImportReport& report, int room, QWidget* parent = nullptr);

    // The questions checked, as indices into the report's questions, in their order.
    std::vector<int> checked() const;
    // What OK takes: the first `room` of the checked ones.
    std::vector<int> chosen() const;
    void setChecked(int question, bool on);

    int questionCount() const { return int(boxes_.size()); }
    // The check box of a question: its accessible name is the question, its description the answers.
    QCheckBox* box(int question) const;
    // What the dialog shows for a question beside its check box.
    QString shownText(int question) const;
    QPlainTextEdit* reportText() const { return report_; }
    QLabel* countLabel() const { return count_; }
    QPushButton* okButton() const { return ok_; }

    // "абзац 3", "строка 12", "bio_1.txt, вопрос 2".
    static QString placeText(const import::Place& place);
    // The question as the dialog shows it: its text, then one line per answer, the right ones marked.
    static QString questionText(const import::ImportedQuestion& q);
    // The answers in one line, as a screen reader says them after the question.
    static QString spokenAnswers(const import::ImportedQuestion& q);
    // The lines of the report: what was skipped, and what the reading changed in the questions.
    static QStringList reportLines(const import::ImportReport& report);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* questionRow(const import::ImportedQuestion& q, int index, bool pictures);
    void updateCount();

    int room_;
    std::vector<QCheckBox*> boxes_;
    std::vector<QLabel*> texts_;
    QScrollArea* scroll_;
    QPlainTextEdit* report_;
    QLabel* count_;
    QPushButton* ok_;
};
