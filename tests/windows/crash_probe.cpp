// A test program that crashes on purpose, to prove that a crash fails the Windows test run: under
// Wine a crashing program can exit 0 (the debugger that Wine starts reports success), and ctest
// would then print "Passed" for a test that never finished. ctest expects this one to fail.
#include <QApplication>
#include <gtest/gtest.h>
#include <windows.h>

TEST(WineCrash, AnAccessViolationEndsTheRun) {
    RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
