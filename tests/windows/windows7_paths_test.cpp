// The paths that Qt takes on Windows 7, where the functions of Windows 8 and later are missing
// (scripts/windows/patches/qt6-base-windows7.patch): run once as on a newer Windows and once with
// QT_WIN_LEGACY_API set, which makes every newer function missing, as on Windows 7. Wine has all
// of them, so without the variable these paths would never run here. What they must keep: the
// mutexes, semaphores, read-write locks and wait conditions, whose futex then has no
// WaitOnAddress and waits in buckets of its own.
#include <QCoreApplication>
#include <QMutex>
#include <QReadWriteLock>
#include <QSemaphore>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <windows.h>

QFunctionPointer qt_windowsResolveNewer(const wchar_t* library, const char* symbol);

namespace {

bool legacy() {
    return qEnvironmentVariableIsSet("QT_WIN_LEGACY_API");
}

// Runs body on count threads at once and waits for all of them.
template <typename Body> void onThreads(int count, Body body) {
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back(QThread::create([body, i] { body(i); }));
    for (auto& t : threads)
        t->start();
    for (auto& t : threads)
        ASSERT_TRUE(t->wait(QDeadlineTimer(120000)));
}

constexpr int threadCount = 8;
constexpr int rounds = 20000;

} // namespace

TEST(Windows7Paths, NewerFunctionsAreFoundOnlyAsOnTheirSystems) {
    // Every Windows has GetSystemMetrics: it is found unless every newer function is to be missing.
    const bool found = qt_windowsResolveNewer(L"user32.dll", "GetSystemMetrics") != nullptr;
    EXPECT_EQ(found, !legacy());
    if (legacy()) {
        EXPECT_EQ(qt_windowsResolveNewer(L"kernelbase.dll", "WaitOnAddress"), nullptr);
        EXPECT_EQ(qt_windowsResolveNewer(L"user32.dll", "GetDpiForWindow"), nullptr);
    }
    EXPECT_EQ(qt_windowsResolveNewer(L"no-such-library.dll", "Anything"), nullptr);
    EXPECT_EQ(qt_windowsResolveNewer(L"user32.dll", "NoSuchFunctionAnywhere"), nullptr);
}

TEST(Windows7Paths, ContendedMutexLosesNoIncrement) {
    QMutex mutex;
    QRecursiveMutex recursive;
    long counter = 0;
    long recursiveCounter = 0;
    onThreads(threadCount, [&](int) {
        for (int i = 0; i < rounds; ++i) {
            {
                QMutexLocker lock(&mutex);
                ++counter;
            }
            QMutexLocker outer(&recursive);
            QMutexLocker inner(&recursive);
            ++recursiveCounter;
        }
    });
    EXPECT_EQ(counter, long(threadCount) * rounds);
    EXPECT_EQ(recursiveCounter, long(threadCount) * rounds);
}

TEST(Windows7Paths, SemaphoreHandsOverEveryItem) {
    // Producers release one item at a time, consumers take them; a lost wake-up hangs the run, a
    // wrong count shows in the sum.
    QSemaphore items;
    std::atomic<long> taken{0};
    onThreads(threadCount, [&](int i) {
        for (int n = 0; n < rounds / 4; ++n) {
            if (i % 2 == 0) {
                items.release();
            } else {
                items.acquire();
                ++taken;
            }
        }
    });
    EXPECT_EQ(taken.load(), long(threadCount / 2) * (rounds / 4));
    EXPECT_EQ(items.available(), 0);
}

TEST(Windows7Paths, WaitConditionAndReadWriteLockPingPong) {
    QMutex mutex;
    QWaitCondition changed;
    QReadWriteLock lock;
    int turn = 0;
    long shared = 0;
    onThreads(2, [&](int me) {
        for (int n = 0; n < rounds / 10; ++n) {
            QMutexLocker locker(&mutex);
            while (turn != me)
                changed.wait(&mutex);
            {
                QWriteLocker write(&lock);
                ++shared;
            }
            turn = 1 - me;
            changed.wakeAll();
        }
    });
    QReadLocker read(&lock);
    EXPECT_EQ(shared, 2L * (rounds / 10));
}

TEST(Windows7Paths, TimedWaitsEndWithoutTheResource) {
    QMutex mutex;
    QSemaphore none;
    mutex.lock();
    bool got = true;
    onThreads(1, [&](int) { got = mutex.tryLock(20); });
    EXPECT_FALSE(got);
    mutex.unlock();
    EXPECT_FALSE(none.tryAcquire(1, 20));
    none.release();
    EXPECT_TRUE(none.tryAcquire(1, 20));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
