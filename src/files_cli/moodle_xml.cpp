/*
 * Streams an export straight into a sink as one XML document. Creating the writer already emits
 * the document start and the opening quiz element; category and question calls then append
 * complete entries, and finish closes the document, so it has to come last. Entries are written in
 * call order, and a category entry applies to the questions after it. Output runs from
 * QXmlStreamWriter through SinkDevice to the caller's OutputSink, which is held by reference and
 * must outlive the writer.
 */
#include "files_cli/moodle_xml.h"

#include "files_cli/export_writer.h"
#include "import/text_util.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QXmlStreamWriter>
#include <cstdio>

namespace files_cli {

namespace {

// A write-only device over a sink, for the XML writer.
class SinkDevice : public QIODevice {
public:
    explicit SinkDevice(OutputSink& sink) : sink_(sink) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Passes each chunk on at once and reports its full size, so the XML writer never has to deal
    // with a partial write.
    qint64 writeData(const char* data, qint64 size) override {
        sink_.write(std::string_view(data, static_cast<std::size_t>(size)));
        return size;
    }

private:
    OutputSink& sink_;
};

QString q(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// Text that the platform reads as HTML: escaped for HTML; the XML writer escapes it once more.
QString htmlText(std::string_view plain) {
    // Control characters go first, since XML 1.0 cannot carry most of them even escaped. A typed
    // "<" becomes "&lt;" here and "&amp;lt;" in the file, so the platform shows the character
    // instead of reading a tag.
    return q(xmlSafe(plain)).toHtmlEscaped();
}

// A file name as it stands in a URL path.
QString urlName(std::string_view name) {
    // Encodes the name byte by byte: "a b.png" gives "a%20b.png". The result is plain ASCII, which
    // is why Latin-1 is enough.
    return QString::fromLatin1(QByteArray(name.data(), qsizetype(name.size())).toPercentEncoding());
}

QString grade(int points) {
    char buf[32];
    // The fraction is literal text, so no locale can put a comma in it: 5 gives "5.0000000".
    std::snprintf(buf, sizeof buf, "%d.0000000", points);
    return QString::fromLatin1(buf);
}

class MoodleXmlWriter : public ExportWriter {
public:
    explicit MoodleXmlWriter(OutputSink& sink) : device_(sink), xml_(&device_) {
        xml_.setAutoFormatting(true);
        xml_.setAutoFormattingIndent(2);
        xml_.writeStartDocument();
        xml_.writeStartElement("quiz");
    }

    void category(const ExportCategory& category) override {
        xml_.writeStartElement("question");
        xml_.writeAttribute("type", "category");
        xml_.writeStartElement("category");
        // The path is plain text and gets only the XML writer's escaping, while the info below is
        // declared as HTML and needs both.
        xml_.writeTextElement("text", "$course$/top/" + q(xmlSafe(category.path)));
        xml_.writeEndElement();
        xml_.writeStartElement("info");
        xml_.writeAttribute("format", "html");
        xml_.writeTextElement("text", htmlText(category.info));
        xml_.writeEndElement();
        xml_.writeTextElement("idnumber", "");
        xml_.writeEndElement();
    }

    void question(const ExportQuestion& e) override {
        xml_.writeStartElement("question");
        xml_.writeAttribute("type", "multichoice");
        xml_.writeStartElement("name");
        xml_.writeTextElement("text", q(xmlSafe(e.name)));
        xml_.writeEndElement();

        xml_.writeStartElement("questiontext");
        xml_.writeAttribute("format", "html");
        // A picture needs both a name and bytes; otherwise neither the link nor the file element
        // is written, so no link is left without its file.
        const bool embedded = !e.pictureName.empty() && !e.pictureBytes.empty();
        // The question's own text is escaped before the img tag is appended. Escaping the joined
        // string instead would show the tag as text.
        QString text = htmlText(e.text);
        if (embedded)
            text += "<br><img src=\"@@PLUGINFILE@@/" + urlName(e.pictureName) + "\" alt=\"\">";
        xml_.writeTextElement("text", text);
        if (embedded) {
            xml_.writeStartElement("file");
            // The name stands here unencoded, while the link above carries it percent-encoded;
            // both refer to the same picture.
            xml_.writeAttribute("name", q(xmlSafe(e.pictureName)));
            xml_.writeAttribute("path", "/");
            xml_.writeAttribute("encoding", "base64");
            // In pieces of whole base64 groups, so that the picture is never held twice over.
            constexpr std::size_t piece = 3 * 16384;
            // A piece is 49152 bytes, a multiple of 3, so only the last one can end in "="
            // padding. A picture of 50000 bytes goes out as 65536 characters, then 1132 for the
            // remaining 848 bytes.
            for (std::size_t at = 0; at < e.pictureBytes.size(); at += piece) {
                const std::size_t n = std::min(piece, e.pictureBytes.size() - at);
                xml_.writeCharacters(QString::fromLatin1(
                    QByteArray::fromRawData(e.pictureBytes.data() + at, qsizetype(n)).toBase64()));
            }
            xml_.writeEndElement();
        }
        // Closes questiontext only now, because the picture's file element has to lie inside it.
        xml_.writeEndElement();

        emptyHtml("generalfeedback");
        xml_.writeTextElement("defaultgrade", grade(e.grade));
        xml_.writeTextElement("penalty", "0.3333333");
        xml_.writeTextElement("hidden", "0");
        xml_.writeTextElement("idnumber", "");
        xml_.writeTextElement("single", e.single ? "true" : "false");
        xml_.writeTextElement("shuffleanswers", "true");
        xml_.writeTextElement("answernumbering", "abc");
        xml_.writeTextElement("showstandardinstruction", "0");
        emptyHtml("correctfeedback");
        emptyHtml("partiallycorrectfeedback");
        emptyHtml("incorrectfeedback");
        for (const ExportAnswer& a : e.answers) {
            xml_.writeStartElement("answer");
            xml_.writeAttribute("fraction", q(percentText(a.fraction)));
            xml_.writeAttribute("format", "html");
            xml_.writeTextElement("text", htmlText(a.text));
            emptyHtml("feedback");
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
    }

    void finish() override {
        xml_.writeEndElement();
        xml_.writeEndDocument();
    }

private:
    void emptyHtml(const QString& element) {
        xml_.writeStartElement(element);
        xml_.writeAttribute("format", "html");
        xml_.writeTextElement("text", "");
        xml_.writeEndElement();
    }

    // Must stay declared before xml_, which is constructed with its address and destroyed first.
    SinkDevice device_;
    QXmlStreamWriter xml_;
};

} // namespace

std::unique_ptr<ExportWriter> moodleXmlWriter(OutputSink& sink) {
    return std::make_unique<MoodleXmlWriter>(sink);
}

std::string writeMoodleXml(const std::vector<ExportCategory>& categories) {
    StringSink sink;
    // The temporary writer is gone at the end of this statement, while the sink it refers to is
    // still alive.
    writeCategories(*moodleXmlWriter(sink), categories);
    return sink.text;
}

} // namespace files_cli
