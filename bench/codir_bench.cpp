// The line scrambler against memcpy of the same bytes. Each line of a data file goes through
// encodeLine when written and decodeLine when read, so these set the cost per byte of every file.
// The byte count of each benchmark is the scrambled line (what the file holds), for the
// scrambler and for its memcpy baseline alike, so the bytes-per-second figures compare directly.
#include "data/codir.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A plain line of n Windows-1251 letters and blanks.
std::string plainLine(std::size_t n) {
    std::string s;
    s.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        s += (i % 7 == 6) ? ' ' : static_cast<char>(0xE0 + static_cast<int>(i % 32));
    return s;
}

std::size_t scrambledSize(std::size_t n) {
    std::string s = plainLine(n);
    data::encodeLine(s);
    return s.size();
}

void BM_encodeLine(benchmark::State& state) {
    const std::string plain = plainLine(static_cast<std::size_t>(state.range(0)));
    std::string line;
    for (auto _ : state) {
        line = plain;
        data::encodeLine(line);
        benchmark::DoNotOptimize(line.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}

void BM_decodeLine(benchmark::State& state) {
    std::string scrambled = plainLine(static_cast<std::size_t>(state.range(0)));
    data::encodeLine(scrambled);
    std::string line;
    for (auto _ : state) {
        line = scrambled;
        data::decodeLine(line);
        benchmark::DoNotOptimize(line.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * scrambled.size()));
}

// The baseline: copying the scrambled line's bytes from one buffer to another. Both lie in one
// block, 64-byte aligned and never a multiple of 4 KiB apart: two separate allocations can land
// so that every load aliases the store before it, which made this baseline jump fourfold between
// runs.
void BM_memcpy(benchmark::State& state) {
    const std::size_t n = scrambledSize(static_cast<std::size_t>(state.range(0)));
    std::size_t gap = (n + 63) / 64 * 64 + 64;
    if (gap % 4096 == 0)
        gap += 64;
    std::vector<char> block(gap + n + 64, 'x');
    char* const from = block.data() + (64 - reinterpret_cast<std::uintptr_t>(block.data()) % 64) % 64;
    char* const to = from + gap;
    for (auto _ : state) {
        benchmark::DoNotOptimize(from);
        std::memcpy(to, from, n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

// Line lengths in plain characters. On a shared machine other work only ever adds time, so the
// fastest repetition is reported beside the median.
void lengths(benchmark::internal::Benchmark* b) {
    for (int n : {0, 30, 200, 2000})
        b->Arg(n);
    b->ComputeStatistics("min",
                         [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

BENCHMARK(BM_encodeLine)->Apply(lengths);
BENCHMARK(BM_decodeLine)->Apply(lengths);
BENCHMARK(BM_memcpy)->Apply(lengths);

} // namespace

BENCHMARK_MAIN();
