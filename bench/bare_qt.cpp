// The start-up baseline: a Qt Widgets program that shows one empty window and waits.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Пустое окно"));
    window.resize(200, 180);
    window.show();
    return QApplication::exec();
}
