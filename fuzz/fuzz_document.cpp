#include "data/question_file.h"
#include "import/document_readers.h"
#include "import/import_source.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Whatever the archive holds, reading it as a Word or LibreOffice document ends, within its
// limits, and every question it gives is one the tool's writer accepts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    import::ZipLimits limits;
    limits.partBytes = 4u << 20;
    limits.totalBytes = 8u << 20;
    import::ZipArchive zip(std::string(reinterpret_cast<const char*>(input), size), limits);
    if (zip.error())
        return 0;
    const import::DocumentRead read =
        zip.has("word/document.xml") ? import::readDocx(zip) : import::readOdt(zip);
    if (!read.has_value())
        return 0;
    const import::LaidOut laid = import::layOut(read.value(), import::Place::Unit::Paragraph);
    for (const auto& q : laid.questions)
        if (q.answers.size() < 2 || q.answers.size() > 8)
            __builtin_trap();
    return 0;
}
