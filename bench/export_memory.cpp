// Peak memory of lumrada-files export: a folder is written, then exported in a child process whose
// peak resident set (from wait4) is reported beside that of a child that only starts. The export
// holds one question file and one picture at a time, so its peak must not grow with the folder.
//
//   export_memory [FILES [QUESTIONS]]   FILES question files of QUESTIONS questions of eight
//                                       answers (default 1000 × 100, the largest folder there can
//                                       be), then 100 questions sharing one 1 MiB picture.
// The folders go to LUMRADA_BENCH_DIR (or the current folder) and are removed afterwards.
#include "data/question_file.h"
#include "data/tzapis.h"
#include "data/working_folder.h"
#include "files_cli/commands.h"
#include "sample_questions.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class OpenGate : public files_cli::AccessGate {
public:
    bool passwordSet() override { return true; }
    std::string damageMessage() override { return {}; }
    std::optional<std::string> readPassword() override { return std::string("x"); }
    bool verify(const std::string&) override { return true; }
};

// The benchmarks' long questions with two right answers, each sharing `picture` when one is given.
std::vector<data::TZapis> questions(int n, const std::string& picture) {
    std::vector<data::TZapis> qs = bench::longQuestions(n);
    for (data::TZapis& r : qs) {
        r.points[2] = 5;
        r.severalRight = 1;
        if (!picture.empty()) {
            r.hasPicture = 1;
            r.pictureName = picture;
        }
    }
    return qs;
}

// Writes `files` question files (sections in order, 100 files each) in a fresh folder.
fs::path makeFolder(const std::string& name, int files, int perFile, const std::string& picture) {
    const char* base = std::getenv("LUMRADA_BENCH_DIR");
    const fs::path folder = fs::path(base != nullptr ? base : ".") / "bench_files" / name;
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const auto qs = questions(perFile, picture);
    const std::string bytes = data::questionFileBytes(std::span<const data::TZapis>(qs));
    for (int f = 0; f < files; ++f) {
        const std::string file = data::questionFileName(
            data::sectionPrefixes[std::size_t(f / data::maxFileNumber)], f % data::maxFileNumber + 1);
        std::ofstream(folder / file, std::ios::binary) << bytes;
    }
    if (!picture.empty()) {
        std::string jpeg(1 << 20, '\0');
        for (std::size_t i = 0; i < jpeg.size(); ++i)
            jpeg[i] = static_cast<char>((i * 2654435761u) >> 13);
        std::ofstream(folder / picture, std::ios::binary) << jpeg;
    }
    return folder;
}

std::uintmax_t largestFile(const fs::path& folder) {
    std::uintmax_t largest = 0;
    for (const auto& e : fs::directory_iterator(folder))
        largest = std::max(largest, e.file_size());
    return largest;
}

// The peak resident set of a child process that runs the work, in KiB.
template <typename Work> long peakKiB(Work work, double* seconds = nullptr) {
    std::cout.flush();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int code = work();
        std::_Exit(code);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (seconds != nullptr)
        *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status))
        std::cerr << "the child did not end normally\n";
    return usage.ru_maxrss;
}

void measure(const std::string& label, const fs::path& folder, const char* format) {
    const fs::path output = folder.parent_path() / (folder.filename().string() + ".out");
    const long idle = peakKiB([] { return 0; });
    double seconds = 0;
    const long peak = peakKiB(
        [&] {
            OpenGate gate;
            std::ofstream sink("/dev/null");
            return files_cli::run({"export", folder.string(), "--to", format, "-o", output.string()}, sink,
                                  sink, gate);
        },
        &seconds);
    const std::uintmax_t out = fs::file_size(output);
    std::printf("%-44s %-10s largest file %7.2f MiB, output %8.1f MiB: peak %7.1f MiB (idle child %5.1f "
                "MiB), %.2f s\n",
                label.c_str(), format, double(largestFile(folder)) / 1048576.0, double(out) / 1048576.0,
                double(peak) / 1024.0, double(idle) / 1024.0, seconds);
    fs::remove(output);
}

} // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int perFile = argc > 2 ? std::atoi(argv[2]) : 100;
    const fs::path big = makeFolder("export_big", files, perFile, "");
    const std::string label = std::to_string(files) + " files × " + std::to_string(perFile) + " questions";
    measure(label, big, "gift");
    measure(label, big, "moodle-xml");
    const fs::path small = makeFolder("export_small", 1, 1, "");
    measure("1 file × 1 question", small, "moodle-xml");
    const fs::path pictures = makeFolder("export_picture", 1, 100, "0_ris.jpg");
    measure("100 questions sharing a 1 MiB picture", pictures, "moodle-xml");
    std::error_code ec;
    for (const fs::path& f : {big, small, pictures})
        fs::remove_all(f, ec);
    return 0;
}
