// main() of the test executables that need a QApplication. gtest_discover_tests runs the executable
// at build time without the test's environment, so the offscreen platform is chosen here too.
#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whatever a test leaves to Qt's standard folders goes to Qt's test folders, never to the
    // user's own settings (the fixtures choose their own configuration folder on top of that).
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
