// The test on paper: the variants of a test with their questions and answers in their own orders,
// and the PDF that prints them with their answer keys and the grade scale. One unit for the window
// and for lumrada-files.
#pragma once

#include "data/result.h"
#include "data/settings_file.h"
#include "data/tzapis.h"
#include "data/working_folder.h"
#include "wording/print_messages.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QIODevice;

namespace print {

enum class Paper { A4, Letter };

inline constexpr int maxVariants = 50;

// What to print. Neither a section nor files: the questions as the quiz program draws them, by the
// drawing mode and count of "bio_0.txt" (every question of every file when there is no such file).
struct PaperTestRequest {
    int section = 0;                // 1..10: every question file of that section
    std::vector<std::string> files; // bare names (Windows-1251) of question files of the folder
    int variants = 1;               // 1..maxVariants
    std::uint64_t seed = 0;
    bool shuffleFirst = false; // the first variant keeps the stored order unless this is set
    Paper paper = Paper::A4;
};

// A question file with the questions it holds.
struct PoolFile {
    std::string name; // bare name, Windows-1251
    int section = 1;  // 1..10, by its prefix
    std::vector<data::TZapis> questions;
};

// How the questions of a variant are chosen from the files.
struct DrawRule {
    int mode = data::modeAll; // every question; one file's `count` questions; `count` sections' files
    int count = 0;
};

// One question as a variant shows it: where it is stored and the order of its answers (order[k-1]
// is the stored number of the answer shown k-th).
struct VariantQuestion {
    int file = 0;     // index into the pool
    int question = 0; // index into that file's questions
    std::vector<int> answerOrder;
    bool operator==(const VariantQuestion&) const = default;
};

struct Variant {
    std::vector<VariantQuestion> questions;
};

// The variants drawn from the files: the same files, rule and seed always give the same variants.
// The first variant keeps the stored order of what it draws unless shuffleFirst; each further
// variant has its own order whenever the questions allow one.
std::vector<Variant> makeVariants(const std::vector<PoolFile>& pool, const DrawRule& rule, int variants,
                                  std::uint64_t seed, bool shuffleFirst);

// The letter of the answer shown at position k (1..8): "а", "б", "в", … (UTF-8).
std::string answerLetter(int position);

// One line of a key (UTF-8): "3. а, в"; when the scoring answers have different points, they follow
// in the same order: "3. а, в (баллы: 2, 1)".
std::string keyLine(int number, const data::TZapis& question, const std::vector<int>& answerOrder);

// Everything that goes onto the paper.
struct PaperTest {
    std::string title;                    // UTF-8
    std::vector<data::GradeLevel> levels; // Windows-1251 texts, as stored
    std::vector<PoolFile> pool;
    std::vector<Variant> variants;
    std::uint64_t seed = 0;
};

// A refusal or a failure: what failed, with the names and the error underneath; for the teacher,
// wording::printFailureText words it.
using PrintFailure = wording::PrintFailure;

// The failure of a trouble with the names it needs.
PrintFailure printFailure(wording::PrintTrouble trouble, std::string_view subject,
                          std::string_view detail = {});

// Reads the settings and the question files the request names and draws the variants. A file that
// cannot be read, a name that is no question file of the folder or a selection without questions
// is refused; nothing is half-done.
data::Result<PaperTest, PrintFailure> gatherPaperTest(const data::WorkingFolder& folder,
                                                      const PaperTestRequest& request);

struct PrintSummary {
    int pages = 0;
    std::vector<int> questions;     // of each variant
    std::vector<std::string> notes; // UTF-8: pictures that are missing or cannot be read
};

// Lays out and paints the whole test onto the device as a PDF. The pictures are read from the folder.
data::Result<PrintSummary, PrintFailure>
writePaperTest(const PaperTest& test, const data::WorkingFolder& folder, Paper paper, QIODevice& out);

// Whether the PDF may be written to the target: refused (TargetRefused) for a link, a folder, a
// file of the test folder or a name of its data files.
data::Result<void, PrintFailure> checkTarget(const std::filesystem::path& target,
                                             const std::filesystem::path& testFolder);

// The whole print into the target: gathered, painted into a temporary file beside the target and
// renamed over it only when all went well.
data::Result<PrintSummary, PrintFailure> printPaperTest(const data::WorkingFolder& folder,
                                                        const PaperTestRequest& request,
                                                        const std::filesystem::path& target);

// Before a QGuiApplication is made for printing only (lumrada-files): on Linux the offscreen platform
// unless one is chosen, since the command may run without a display; Qt's own notes kept quiet.
void prepareGuiPlatform();

// A QGuiApplication for the painting when the process has none (the tests of the command).
void ensureGuiApplication();

} // namespace print
