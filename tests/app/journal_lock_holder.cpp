// A process that holds a working folder's journal lock until it is killed: the journal's tests start
// it to stand for a window of another process, and kill it to stand for a crash.
//
//   journal_lock_holder LOCK-FILE     prints "held" once the lock is taken ("busy" or "failed" when
//                                     it cannot be), then waits until it is killed
#include "data/journal_lock.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    data::JournalLock lock;
    std::error_code ec;
    const auto outcome = lock.tryTake(std::filesystem::path(argv[1]), ec);
    if (outcome != data::JournalLock::Outcome::Taken) {
        std::printf("%s\n", outcome == data::JournalLock::Outcome::HeldElsewhere ? "busy" : "failed");
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    // Until killed: the tests keep the input open and never write to it.
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
