#include "files_cli/moodle_xml.h"

#include "files_cli/text_util.h"

namespace files_cli {

namespace {

// Text that the platform reads as HTML, held in an XML element: escaped for HTML, then for XML.
std::string htmlText(std::string_view plain) {
    return xmlEscape(xmlEscape(plain));
}

// A file name as it stands in a URL path.
std::string urlName(std::string_view name) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

} // namespace

std::string writeMoodleXml(const std::vector<ExportCategory>& categories) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    for (const ExportCategory& category : categories) {
        out += "  <question type=\"category\">\n    <category>\n      <text>$course$/top/" +
               xmlEscape(xmlSafe(category.path)) + "</text>\n    </category>\n  </question>\n";
        for (const ExportQuestion& q : category.questions) {
            out += "  <question type=\"multichoice\">\n";
            out += "    <name>\n      <text>" + xmlEscape(q.name) + "</text>\n    </name>\n";
            out += "    <questiontext format=\"html\">\n      <text>" + htmlText(q.text);
            const bool embedded = !q.pictureName.empty() && !q.pictureBytes.empty();
            if (embedded)
                out += xmlEscape("<br><img src=\"@@PLUGINFILE@@/" + urlName(q.pictureName) + "\" alt=\"\">");
            out += "</text>\n";
            if (embedded)
                out += "      <file name=\"" + xmlEscape(xmlSafe(q.pictureName)) +
                       "\" path=\"/\" encoding=\"base64\">" + base64(q.pictureBytes) + "</file>\n";
            out += "    </questiontext>\n";
            out += "    <generalfeedback format=\"html\">\n      <text></text>\n    </generalfeedback>\n";
            out += "    <defaultgrade>" + std::to_string(q.grade) + "</defaultgrade>\n";
            out += std::string("    <single>") + (q.single ? "true" : "false") + "</single>\n";
            out += "    <answernumbering>abc</answernumbering>\n";
            for (const ExportAnswer& a : q.answers) {
                out += "    <answer fraction=\"" + percentText(a.fraction) + "\" format=\"html\">\n";
                out += "      <text>" + htmlText(a.text) + "</text>\n";
                out += "      <feedback format=\"html\">\n        <text></text>\n      </feedback>\n";
                out += "    </answer>\n";
            }
            out += "  </question>\n";
        }
    }
    out += "</quiz>\n";
    return out;
}

} // namespace files_cli
