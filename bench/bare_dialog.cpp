// The start-up floor of a window with text: a Qt Widgets program that shows a main window of the
// tool's size with a handful of controls carrying Russian text in the tool's fonts (a multi-line
// field with a paragraph, labels, buttons, a line field, two choices) and, once that window is on
// screen, a modal password dialog (a prompt, a hidden-text field, two buttons), then waits. No files,
// no pictures, no accessibility work of its own: what any such program does before the teacher can
// type the password.
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

namespace {

QFont serifBold(int points) {
    QFont f(QStringLiteral("Liberation Serif"));
    f.setBold(true);
    f.setPointSize(points);
    return f;
}

// The password dialog: the prompt over the field, OK and Cancel.
void runPasswordDialog(QWidget* owner) {
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Голый пароль"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    dialog.setFont(font);
    dialog.resize(200, 180);
    auto* field = new QLineEdit(&dialog);
    field->setGeometry(72, 24, 91, 21);
    field->setEchoMode(QLineEdit::Password);
    auto* prompt = new QLabel(QStringLiteral("Введите пароль и нажмите ENTER"), &dialog);
    prompt->setGeometry(7, 80, 154, 44);
    prompt->setWordWrap(true);
    QFont promptFont(QStringLiteral("Liberation Serif"));
    promptFont.setPixelSize(19);
    promptFont.setBold(true);
    prompt->setFont(promptFont);
    prompt->setBuddy(field);
    auto* ok = new QPushButton(QStringLiteral("Войти"), &dialog);
    ok->setGeometry(7, 140, 90, 30);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), &dialog);
    cancel->setGeometry(103, 140, 90, 30);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    field->setFocus();
    dialog.exec();
}

class Window : public QWidget {
public:
    Window() {
        setWindowTitle(QStringLiteral("Голое окно с текстом"));
        setFont(serifBold(14));
        resize(1004, 708);

        auto* memo = new QPlainTextEdit(this);
        memo->setGeometry(20, 20, 600, 300);
        memo->setReadOnly(true);
        memo->setPlainText(QStringLiteral(
            "         Для создания правильно работающей тестовой программы:\n"
            "1. необходимо, чтобы эта программа находилась в одной папке с тестовой программой.\n"
            "2. необходимо по порядку выполнять все, что будет требовать эта программа.\n"
            "3. выберите, будете ли Вы создавать новые файлы или будете редактировать старые.\n"
            "4. на следующей странице Вам нужно будет оформить внешний вид программы-теста и решить, как\n"
            "    Вы будете оценивать знания студентов (сколько будет уровней оценок).\n"
            "НАЖМИТЕ  \"ДАЛЬШЕ\""));

        auto* choice = new QGroupBox(QStringLiteral("Файлы"), this);
        choice->setGeometry(640, 20, 340, 110);
        auto* create = new QRadioButton(QStringLiteral("создание новых файлов"), choice);
        create->setGeometry(10, 30, 320, 30);
        create->setChecked(true);
        auto* edit = new QRadioButton(QStringLiteral("редактирование созданных"), choice);
        edit->setGeometry(10, 65, 320, 30);

        const char* const labels[] = {"Название программы", "Количество текстовых файлов",
                                      "Выберите редактируемый файл:"};
        int y = 340;
        for (const char* text : labels) {
            auto* l = new QLabel(QString::fromUtf8(text), this);
            l->setGeometry(20, y, 400, 30);
            y += 40;
        }
        auto* line = new QLineEdit(QStringLiteral("Тест по биологии"), this);
        line->setGeometry(440, 340, 281, 30);

        const char* const buttons[] = {"Дальше", "Назад", "Выход"};
        int x = 20;
        for (const char* text : buttons) {
            auto* b = new QPushButton(QString::fromUtf8(text), this);
            b->setGeometry(x, 650, 145, 35);
            x += 165;
        }
    }

protected:
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        if (!shown_) {
            shown_ = true;
            // The dialog comes up over the window once it is on screen.
            QTimer::singleShot(0, this, [this] { runPasswordDialog(this); });
        }
    }

private:
    bool shown_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window;
    window.show();
    return QApplication::exec();
}
