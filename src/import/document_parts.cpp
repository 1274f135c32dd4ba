/*
 * Turns a reader's stop into a damage report, a link target into a name within the archive, and
 * pictures and table cells into parts of a paragraph. Trouble with a single picture or target does
 * not end the reading: the picture becomes a note in lostPictures, the target an empty name. No
 * state is kept between calls.
 */
#include "import/document_readers.h"

#include <vector>

namespace import {

DocumentDamage xmlError(const QXmlStreamReader& xml, const std::string& part) {
    DocumentDamage damage{DocumentTrouble::XmlDamaged, part};
    // Token and line are the reader's current ones, so call this before it reads on.
    damage.doctype = xml.tokenType() == QXmlStreamReader::DTD;
    damage.line = xml.lineNumber();
    return damage;
}

DocumentDamage nestingError(const std::string& part) {
    DocumentDamage damage{DocumentTrouble::NestedTooDeep, part};
    damage.depth = Nesting::limit;
    return damage;
}

std::string resolvePart(const std::string& base, const std::string& target) {
    if (target.empty() || target.find("://") != std::string::npos)
        return {};
    std::vector<std::string> parts;
    std::string path = target;
    if (path.front() == '/') {
        path.erase(0, 1);
    } else {
        // The folder keeps its slash: "word/document.xml" gives "word/", a base without a slash
        // gives "".
        std::string folder =
            base.substr(0, base.find_last_of('/') == std::string::npos ? 0 : base.find_last_of('/') + 1);
        path = folder + path;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string piece = path.substr(start, end - start);
        if (piece == "..") {
            // From "word/", the target "../../a.png" pops "word" and then finds nothing left to
            // pop, so the whole target is refused.
            if (parts.empty())
                return {};
            parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

void addCell(DocParagraph& row, std::vector<DocParagraph>& inside) {
    QString cell;
    for (DocParagraph& p : inside) {
        // A paragraph that is itself a table row gives its first cell's text instead of its own.
        const QString t = p.cells.empty() ? p.text : p.cells.front();
        if (!t.isEmpty())
            cell += (cell.isEmpty() ? QString() : QStringLiteral(" ")) + t;
        for (Picture& pic : p.pictures)
            row.pictures.push_back(std::move(pic));
        for (std::string& lost : p.lostPictures)
            row.lostPictures.push_back(std::move(lost));
    }
    // An empty cell is added too, so later cells keep their column.
    row.cells.push_back(cell);
}

void takePicturePart(ZipArchive& zip, const std::string& name, DocParagraph& into) {
    ZipPart part = zip.read(name);
    if (!part.has_value()) {
        into.lostPictures.push_back(
            wording::picturePartLost(name, wording::documentDamageText(part.error())));
        return;
    }
    const std::string format = pictureFormat(part.value());
    if (format == "png" || format == "jpeg" || format == "gif" || format == "bmp") {
        // The format was worked out above, before the bytes are moved out of the part.
        into.pictures.push_back(Picture{std::move(part).value(), format, name});
        return;
    }
    into.lostPictures.push_back(wording::pictureFormatLost(name, format));
}

} // namespace import
