// Question files and the folder scan against plain standard-library file work on the same bytes.
// The files go to a folder on the same disk as the build (LUMRADA_BENCH_DIR, or the current
// folder), since a flush to disk costs what that disk costs.
#include "data/question_file.h"
#include "data/tzapis.h"
#include "data/working_folder.h"
#include "sample_questions.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// For the benchmarks that wait on no disk (the file is in the page cache, nothing is flushed):
// other work on a shared machine only ever adds time, so the fastest repetition is reported too.
void fastestToo(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min",
                         [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// A fresh, empty folder for one benchmark.
fs::path freshFolder(const std::string& name) {
    const char* base = std::getenv("LUMRADA_BENCH_DIR");
    fs::path folder = fs::path(base != nullptr ? base : ".") / "bench_files" / name;
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    return folder;
}

// Gives the owner write permission back so that the next run can remove the read-only files.
void cleanUp(const fs::path& folder) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove_all(folder, ec);
}

void flushToDisk(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// ----- question files -----

// Validate, scramble, write to the temporary file, flush, rename into place, mark read-only.
void BM_questionFileWrite(benchmark::State& state) {
    const auto qs = bench::longQuestions(static_cast<int>(state.range(0)));
    const fs::path folder = freshFolder("qwrite" + std::to_string(state.range(0)));
    const data::WorkingFolder wf(folder);
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (!data::validateQuestions(qs).has_value()) {
            state.SkipWithError("questions refused");
            break;
        }
        const std::string contents = data::questionFileBytes(qs);
        bytes = contents.size();
        if (!wf.replace("bio_1.txt", data::questionTempName, contents).has_value()) {
            state.SkipWithError("replace failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
    cleanUp(folder);
}

// The baseline: the same number of bytes through std::ofstream, then the same flush to disk.
void BM_ofstreamWrite(benchmark::State& state) {
    const std::size_t bytes =
        data::questionFileBytes(bench::longQuestions(static_cast<int>(state.range(0)))).size();
    const std::string contents(bytes, 'x');
    const fs::path folder = freshFolder("owrite" + std::to_string(state.range(0)));
    const fs::path file = folder / "bio_1.txt";
    for (auto _ : state) {
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        }
        flushToDisk(file);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    cleanUp(folder);
}

// The same protocol as the data layer's replace, in plain standard-library calls: std::ofstream
// to a new temporary file, flush to disk, rename over the target, flush the folder. Against this
// the data layer's own share of a write shows.
void BM_ofstreamReplace(benchmark::State& state) {
    const std::size_t bytes =
        data::questionFileBytes(bench::longQuestions(static_cast<int>(state.range(0)))).size();
    const std::string contents(bytes, 'x');
    const fs::path folder = freshFolder("oreplace" + std::to_string(state.range(0)));
    const fs::path temp = folder / "bio_000.txt";
    const fs::path file = folder / "bio_1.txt";
    for (auto _ : state) {
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        }
        flushToDisk(temp);
        fs::rename(temp, file);
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    cleanUp(folder);
}

// Read the whole file and parse it into questions (every line unscrambled).
void BM_questionFileRead(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto qs = bench::longQuestions(n);
    const fs::path folder = freshFolder("qread" + std::to_string(n));
    const data::WorkingFolder wf(folder);
    const std::string contents = data::questionFileBytes(qs);
    if (!wf.replace("bio_1.txt", data::questionTempName, contents).has_value()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    for (auto _ : state) {
        std::string bytes;
        if (wf.read("bio_1.txt", bytes)) {
            state.SkipWithError("read failed");
            break;
        }
        const auto result = data::parseQuestionFile(bytes, "bio_1.txt");
        if (!result.has_value() || result.value().size() != qs.size()) {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(result.value().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * contents.size()));
    cleanUp(folder);
}

// A question file whose question line holds range(0) characters, more than any field: refused by the
// reader (before anything lays the text out).
void BM_longLineRefused(benchmark::State& state) {
    std::vector<data::TZapis> qs = bench::longQuestions(1);
    qs[0].questionText.assign(static_cast<std::size_t>(state.range(0)), 'x');
    const std::string contents = data::questionFileBytes(qs);
    for (auto _ : state) {
        const auto result = data::parseQuestionFile(contents, "bio_1.txt");
        if (result.has_value()) {
            state.SkipWithError("a long line was read");
            break;
        }
        benchmark::DoNotOptimize(result.error().line);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * contents.size()));
}

// The baseline: the same file read whole with std::ifstream.
void BM_ifstreamRead(benchmark::State& state) {
    const auto qs = bench::longQuestions(static_cast<int>(state.range(0)));
    const fs::path folder = freshFolder("iread" + std::to_string(state.range(0)));
    const std::string contents = data::questionFileBytes(qs);
    const fs::path file = folder / "bio_1.txt";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    }
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * contents.size()));
    cleanUp(folder);
}

// The processor's share of a write, without the disk: validate and scramble only.
void BM_questionFileBytes(benchmark::State& state) {
    const auto qs = bench::longQuestions(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(data::validateQuestions(qs));
        const std::string contents = data::questionFileBytes(qs);
        benchmark::DoNotOptimize(contents.data());
    }
}

void questionCounts(benchmark::internal::Benchmark* b) {
    for (int n : {1, 10, 100})
        b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_questionFileWrite)->Apply(questionCounts);
BENCHMARK(BM_ofstreamWrite)->Apply(questionCounts);
BENCHMARK(BM_ofstreamReplace)->Apply(questionCounts);
BENCHMARK(BM_questionFileRead)->Apply(questionCounts)->Apply(fastestToo);
BENCHMARK(BM_ifstreamRead)->Apply(questionCounts)->Apply(fastestToo);
BENCHMARK(BM_longLineRefused)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_questionFileBytes)->Apply(questionCounts)->Apply(fastestToo);

// ----- the folder scan -----

// A folder holding n question files (prefixes in order, 100 numbers each) and, beside them, the
// other files a working folder has: the settings file and a few pictures.
fs::path scanFolder(int n) {
    const fs::path folder = freshFolder("scan" + std::to_string(n));
    auto touch = [&](const std::string& name) { std::ofstream(folder / name).put('x'); };
    for (int i = 0; i < n; ++i)
        touch(data::questionFileName(data::sectionPrefixes[static_cast<std::size_t>(i / 100)], i % 100 + 1));
    touch(std::string(data::settingsFileName));
    for (int k = 0; k < 5; ++k)
        touch(std::to_string(k) + "_ris.jpg");
    return folder;
}

void BM_scanQuestionFiles(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const fs::path folder = scanFolder(n);
    const data::WorkingFolder wf(folder);
    for (auto _ : state) {
        const auto found = wf.scanQuestionFiles();
        if (found.size() != static_cast<std::size_t>(n)) {
            state.SkipWithError("wrong count");
            break;
        }
        benchmark::DoNotOptimize(found.data());
    }
    cleanUp(folder);
}

// The baseline: listing the folder once with directory_iterator, keeping the names.
void BM_directoryIterator(benchmark::State& state) {
    const fs::path folder = scanFolder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        benchmark::DoNotOptimize(names.data());
    }
    cleanUp(folder);
}

// The floor: one raw readdir pass (getdents64 underneath), the names of regular files kept.
void BM_readdir(benchmark::State& state) {
    const fs::path folder = scanFolder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::string> names;
        DIR* d = ::opendir(folder.c_str());
        if (d == nullptr) {
            state.SkipWithError("opendir failed");
            break;
        }
        while (const dirent* e = ::readdir(d)) {
            if (e->d_type == DT_REG)
                names.emplace_back(e->d_name);
        }
        ::closedir(d);
        benchmark::DoNotOptimize(names.data());
    }
    cleanUp(folder);
}

// For comparison, the scan done the other way: one exists-check per possible name (1,000).
void BM_existsChecks(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const fs::path folder = scanFolder(n);
    const data::WorkingFolder wf(folder);
    for (auto _ : state) {
        std::vector<std::string> found;
        for (const auto prefix : data::sectionPrefixes) {
            for (int k = 1; k <= data::maxFileNumber; ++k) {
                auto name = data::questionFileName(prefix, k);
                if (wf.exists(name))
                    found.push_back(std::move(name));
            }
        }
        benchmark::DoNotOptimize(found.data());
    }
    cleanUp(folder);
}

void fileCounts(benchmark::internal::Benchmark* b) {
    for (int n : {0, 100, 1000})
        b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_scanQuestionFiles)->Apply(fileCounts)->Apply(fastestToo);
BENCHMARK(BM_directoryIterator)->Apply(fileCounts)->Apply(fastestToo);
BENCHMARK(BM_readdir)->Apply(fileCounts)->Apply(fastestToo);
BENCHMARK(BM_existsChecks)->Apply(fileCounts)->Apply(fastestToo);

} // namespace

BENCHMARK_MAIN();
