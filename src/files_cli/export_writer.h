// Exported questions go out piece by piece, so that an export holds one question at a time,
// whatever the size of the folder.
#pragma once

#include "import/source_question.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace files_cli {

// Where the exported text goes.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    virtual void write(std::string_view bytes) = 0;
};

class StringSink : public OutputSink {
public:
    void write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};

class ExportWriter {
public:
    virtual ~ExportWriter() = default;
    // A category begins: its path and info (its questions are not looked at; they follow).
    virtual void category(const ExportCategory& category) = 0;
    virtual void question(const ExportQuestion& question) = 0;
    // Ends the output.
    virtual void finish() = 0;
};

// Every category and its questions, then the end.
inline void writeCategories(ExportWriter& writer, const std::vector<ExportCategory>& categories) {
    for (const ExportCategory& category : categories) {
        writer.category(category);
        for (const ExportQuestion& question : category.questions)
            writer.question(question);
    }
    writer.finish();
}

// GIFT: "$CATEGORY:" lines; "=" marks the one right answer of a single-answer question,
// "~%fraction%" the scoring answers of the others; a text that holds "<", ">" or "&", or that
// begins like a format marker, is marked "[plain]" so that the platform shows it as typed.
std::unique_ptr<ExportWriter> giftWriter(OutputSink& sink);

// The platform's XML (UTF-8): for each category a category entry with its info, then its questions
// as multiple-choice questions, texts as escaped HTML, a picture found in the folder embedded as
// a base64 file and shown under the question text.
std::unique_ptr<ExportWriter> moodleXmlWriter(OutputSink& sink);

} // namespace files_cli
