// The test on paper: a file of 100 long questions of eight answers, each with a picture (ten
// pictures of 1200 x 900, shared), printed as 1 and as 10 variants, each in a child process whose
// time and peak resident set (from wait4) are reported. The floor is the same number of pages drawn
// by QPdfWriter with no layout at all: the same lines of text at fixed places and the same pictures.
// Time is per page, as a ratio to the floor's; the peak of 10 variants against that of 1 tells
// whether memory grows with the pages.
//
//   print_bench     the folder goes to LUMRADA_BENCH_DIR (or the current folder) and is removed
#include "data/cp1251.h"
#include "data/question_file.h"
#include "data/working_folder.h"
#include "print/paper_test.h"
#include "sample_questions.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kQuestions = 100;
constexpr int kPictures = 10;

fs::path makeFolder() {
    const char* base = std::getenv("LUMRADA_BENCH_DIR");
    const fs::path folder = fs::path(base != nullptr ? base : ".") / "bench_print";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    std::vector<data::TZapis> qs = bench::longQuestions(kQuestions);
    for (int i = 0; i < kQuestions; ++i) {
        qs[std::size_t(i)].questionText.resize(300); // a long question, not a page of it
        for (int j = 1; j <= data::maxAnswers; ++j)
            qs[std::size_t(i)].answers[std::size_t(j)].resize(60);
        qs[std::size_t(i)].hasPicture = 1;
        qs[std::size_t(i)].pictureName = std::to_string(i % kPictures) + "_ris.jpg";
    }
    std::ofstream(folder / "bio_1.txt", std::ios::binary) << data::questionFileBytes(qs);
    for (int k = 0; k < kPictures; ++k) {
        QImage image(1200, 900, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 7 + k * 40) & 255, (y * 5) & 255, ((x ^ y) + k) & 255));
        image.save(QString::fromStdString((folder / (std::to_string(k) + "_ris.jpg")).string()), "JPG", 90);
    }
    return folder;
}

struct Run {
    double seconds = 0;
    long peakKiB = 0;
    int pages = 0;
};

// The work in a child process: its time, its peak memory and the pages it made (through a pipe).
template <typename Work> Run inChild(Work work) {
    std::fflush(stdout);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int pages = work();
        const bool sent = ::write(pipeEnds[1], &pages, sizeof pages) == sizeof pages;
        std::_Exit(sent ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    Run r;
    if (::read(pipeEnds[0], &r.pages, sizeof r.pages) != sizeof r.pages)
        r.pages = -1;
    ::close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakKiB = usage.ru_maxrss;
    return r;
}

int printTest(const fs::path& folder, int variants) {
    print::PaperTestRequest request;
    request.variants = variants;
    request.seed = 7;
    const auto printed =
        print::printPaperTest(data::WorkingFolder(folder), request, folder.parent_path() / "print.pdf");
    return printed.has_value() ? printed.value().pages : 0;
}

// The floor: as many pages, each with the lines of text of its questions at fixed places and the
// pictures, written by QPdfWriter without any layout.
int floorPdf(const fs::path& folder, int pages, int variants) {
    QFile out(QString::fromStdString((folder.parent_path() / "floor.pdf").string()));
    if (!out.open(QIODevice::WriteOnly))
        return 0;
    QPdfWriter writer(&out);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&writer);
    p.setFont(QFont(QStringLiteral("Liberation Serif"), 12));
    const auto qs = bench::longQuestions(1);
    const QString line = QString::fromStdString(data::cp1251ToUtf8(qs[0].answers[1].substr(0, 60)));
    const int questionsPerPage = kQuestions * variants / pages + 1;
    int q = 0;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        for (int k = 0; k < questionsPerPage && q < kQuestions * variants; ++k, ++q) {
            const QImage image(
                QString::fromStdString((folder / (std::to_string(q % kPictures) + "_ris.jpg")).string()));
            p.drawImage(QRectF(500, 500 + k * 2000, 1500, 1125), image);
            for (int l = 0; l < 12; ++l)
                p.drawText(QPointF(2200, 600 + k * 2000 + l * 140), line);
        }
    }
    return pages;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const fs::path folder = makeFolder();
    std::printf("%-34s %6s %9s %9s %10s %8s\n", "", "pages", "ms/page", "floor", "ratio", "peak MiB");
    long firstPeak = 0;
    for (int variants : {1, 10}) {
        const Run ours = inChild([&] { return printTest(folder, variants); });
        const Run floor = inChild([&] { return floorPdf(folder, ours.pages, variants); });
        const double perPage = 1000 * ours.seconds / ours.pages;
        const double floorPerPage = 1000 * floor.seconds / floor.pages;
        std::printf(
            "%-34s %6d %9.1f %9.1f %9.2fx %8.1f (floor %.1f)\n",
            (std::to_string(variants) + (variants == 1 ? " variant of 100" : " variants of 100")).c_str(),
            ours.pages, perPage, floorPerPage, perPage / floorPerPage, ours.peakKiB / 1024.0,
            floor.peakKiB / 1024.0);
        if (variants == 1)
            firstPeak = ours.peakKiB;
        else
            std::printf("peak of 10 variants to that of 1: %.2fx for %.1fx the pages\n",
                        double(ours.peakKiB) / double(firstPeak), 10.0);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::remove(folder.parent_path() / "print.pdf", ec);
    fs::remove(folder.parent_path() / "floor.pdf", ec);
    return 0;
}
