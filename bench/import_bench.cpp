// The import of a Word document against a floor in the same run: a 200-question document with 50
// pictures is read whole by import::readSource (archive, XML, layout, questions, pictures carried),
// and the floor reads the same parts of the same archive with the same zip reader and parses the
// same XML with the same XML reader, doing nothing else. Prints the fastest of the repetitions of
// each and their ratio, then the peak memory of a child that imports beside one that only starts,
// against the document's unpacked size.
//
//   import_bench [REPETITIONS]   (default 15)
// The document goes to LUMRADA_BENCH_DIR (or the current folder) and is removed afterwards.
#include "import/document_readers.h"
#include "import/import_source.h"
#include "import/zip_archive.h"

#include <QBuffer>
#include <QImage>
#include <QXmlStreamReader>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace fs = std::filesystem;

namespace {

const char* const wordNs =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\"";

std::string run(const std::string& text, bool bold = false) {
    return std::string("<w:r>") + (bold ? "<w:rPr><w:b/></w:rPr>" : "") + "<w:t xml:space=\"preserve\">" +
           text + "</w:t></w:r>";
}

std::string png(int k) {
    // A photograph-like picture: noise over a gradient, which PNG packs little (about 60 KiB).
    QImage image(200, 150, QImage::Format_RGB32);
    unsigned seed = 2166136261u * unsigned(k + 1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = int(seed >> 27);
            image.setPixel(x, y, qRgb((x + noise) & 255, (y + k * 9 + noise) & 255, (x + y + noise) & 255));
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The parts of the document: its text (each question in bold-marked answers, every fourth with a
// picture), its relations and its pictures.
std::vector<std::pair<std::string, std::string>> documentParts() {
    std::vector<std::pair<std::string, std::string>> parts;
    std::string body;
    std::string rels = "<?xml version=\"1.0\"?><Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (int q = 1; q <= 200; ++q) {
        body += "<w:p>" +
                run(std::to_string(q) + ". Вопрос номер " + std::to_string(q) +
                    " о строении клетки, тканях и органах живых организмов?") +
                "</w:p>";
        if (q % 4 == 0) {
            const int k = q / 4;
            const std::string id = "rIdImg" + std::to_string(k);
            body += "<w:p><w:r><w:drawing><wp:inline><a:graphic><a:graphicData><a:blip r:embed=\"" + id +
                    "\"/></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
            rels += "<Relationship Id=\"" + id +
                    "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                    "Target=\"media/image" +
                    std::to_string(k) + ".png\"/>";
            parts.push_back({"word/media/image" + std::to_string(k) + ".png", png(k)});
        }
        for (int a = 0; a < 4; ++a)
            body += "<w:p>" + run(std::string(1, "abcd"[a]) + ") ") +
                    run("ответ " + std::to_string(a + 1) + " на вопрос " + std::to_string(q), a == q % 4) +
                    "</w:p>";
    }
    rels += "</Relationships>";
    parts.insert(parts.begin(), {"word/_rels/document.xml.rels", rels});
    parts.insert(parts.begin(),
                 {"word/document.xml", "<?xml version=\"1.0\"?><w:document " + std::string(wordNs) +
                                           "><w:body>" + body + "</w:body></w:document>"});
    return parts;
}

void writeZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& parts) {
    zipFile zip = zipOpen64(path.string().c_str(), 0);
    for (const auto& [name, bytes] : parts) {
        zip_fileinfo info{};
        zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6);
        zipWriteInFileInZip(zip, bytes.data(), unsigned(bytes.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

// The floor: the file read, the same parts unpacked, the XML parts parsed to their end.
std::size_t floorRead(const fs::path& path, const std::vector<std::string>& names) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    import::ZipArchive zip(buffer.str());
    std::size_t tokens = 0;
    for (const std::string& name : names) {
        const import::ZipPart part = zip.read(name);
        static const std::string none;
        const std::string& bytes = part.has_value() ? part.value() : none;
        if (name.size() > 4 && name.substr(name.size() - 4) == ".png") {
            tokens += bytes.size() > 0 ? 1 : 0;
            continue;
        }
        QXmlStreamReader x(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement)
                ++tokens;
    }
    return tokens;
}

template <typename Work> double fastest(int repetitions, Work work) {
    double best = 1e30;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

template <typename Work> long peakKiB(Work work) {
    std::cout.flush();
    const pid_t pid = ::fork();
    if (pid == 0)
        std::_Exit(work());
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const char* base = std::getenv("LUMRADA_BENCH_DIR");
    const fs::path folder = fs::path(base != nullptr ? base : ".") / "bench_files" / "import";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const fs::path document = folder / "тест.docx";
    const auto parts = documentParts();
    writeZip(document, parts);
    std::vector<std::string> names;
    std::size_t unpacked = 0;
    for (const auto& [name, bytes] : parts) {
        names.push_back(name);
        unpacked += bytes.size();
    }

    std::size_t questions = 0, pictures = 0;
    const double imported = fastest(repetitions, [&] {
        const auto r = import::readSource(document);
        questions = r.has_value() ? r.value().questions.size() : 0;
        pictures = 0;
        if (r.has_value())
            for (const auto& q : r.value().questions)
                pictures += q.picture ? 1 : 0;
    });
    std::size_t tokens = 0;
    const double floor = fastest(repetitions, [&] { tokens = floorRead(document, names); });
    std::printf("document: %zu questions, %zu pictures; %.2f MiB packed, %.2f MiB unpacked\n", questions,
                pictures, double(fs::file_size(document)) / 1048576.0, double(unpacked) / 1048576.0);
    std::printf("import   %8.2f ms (fastest of %d)\n", imported * 1000, repetitions);
    std::printf("floor    %8.2f ms (the same parts unpacked, the same XML parsed; %zu elements)\n",
                floor * 1000, tokens);
    std::printf("ratio    %8.2f (goal: at most 2)\n", imported / floor);

    const long idle = peakKiB([] { return 0; });
    const long peak = peakKiB([&] { return import::readSource(document).has_value() ? 0 : 1; });
    std::printf(
        "memory: peak %.1f MiB, idle child %.1f MiB: %.1f MiB for the import = %.2f × the unpacked size "
        "(goal: a few times)\n",
        double(peak) / 1024.0, double(idle) / 1024.0, double(peak - idle) / 1024.0,
        double(peak - idle) * 1024.0 / double(unpacked));
    fs::remove_all(folder, ec);
    return questions == 200 && pictures == 50 ? 0 : 1;
}
