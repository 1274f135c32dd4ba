// The small dialog of "Печать теста…": which questions, how many variants, the number that shuffles
// them, the paper and the PDF file to write.
#pragma once

#include "print/paper_test.h"

#include <QString>
#include <optional>

class QWidget;

// What the window offers to print: the file chosen in the catalogue (may be none) and its section.
struct PrintOffer {
    QString chosenFile; // bare name as the catalogue shows it
    int section = 1;    // 1..10
    QString target;     // the PDF suggested
    std::uint64_t seed = 0;
};

struct PrintChoice {
    print::PaperTestRequest request;
    QString target;
};

// Runs the dialog modally; nothing when it is cancelled.
std::optional<PrintChoice> askPrintChoice(QWidget* parent, const PrintOffer& offer);
