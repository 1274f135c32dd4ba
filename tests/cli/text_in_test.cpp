// What arrives in a question file besides the format itself: its encoding, HTML and Markdown in
// its texts, and Aiken as teachers type it.
#include "import/aiken.h"
#include "import/encoding.h"
#include "import/html_text.h"

#include <gtest/gtest.h>

namespace files_cli {
namespace {

// Runs a table of inputs through decodeInput, both accepted and refused, and checks the encoding
// named in each case, since that name is part of what the user is told.
TEST(Encoding, ChosenByMarkThenUtf8ThenCodePage) {
    struct Case {
        std::string bytes;
        std::optional<InputEncoding> forced;
        std::string text;     // expected when accepted
        // A refusal names its encoding too, where one was settled on; it is empty for UTF-16
        // without a mark.
        std::string encoding; // expected name
        std::string error;    // a part of the refusal, when refused
    };
    using std::string_literals::operator""s;
    const std::string cp1251 = "\xC2\xEE\xEF\xF0\xEE\xF1"; // "Вопрос"
    // The bytes 12 04 are "В" with the low byte first, 04 12 with the high byte first. Strings
    // with a zero byte need the s suffix, or they would end there. Five bytes after FF FE counted
    // in leave half a character, hence the refusal. "Во" forced to Windows-1251 comes out as four
    // characters, one for each UTF-8 byte, which shows that a chosen encoding is not
    // second-guessed.
    const std::vector<Case> cases = {
        {"Вопрос", std::nullopt, "Вопрос", "UTF-8", ""},
        {"\xEF\xBB\xBFВопрос", std::nullopt, "Вопрос", "UTF-8 с BOM", ""},
        {"\xFF\xFE\x12\x04\x3E\x04"s, std::nullopt, "Во", "UTF-16 LE", ""},
        {"\xFE\xFF\x04\x12\x04\x3E"s, std::nullopt, "Во", "UTF-16 BE", ""},
        {cp1251, std::nullopt, "Вопрос", "Windows-1251", ""},
        {"\x12\x04 \x00\x3E\x04"s, std::nullopt, "", "", "UTF-16 без метки порядка байтов"},
        {"\x12\x04 \x00\x3E\x04"s, InputEncoding::Utf16, "В о", "UTF-16 LE", ""},
        {"\xFF\xFE\x12\x04\x3E"s, std::nullopt, "", "UTF-16 LE", "неполные или неверные знаки"},
        {"да\nнет\n" + cp1251, InputEncoding::Utf8, "", "UTF-8", "неверный знак в строке 3"},
        {"Во", InputEncoding::Cp1251, "Р’Рѕ", "Windows-1251", ""},
        {"\xEF\xBB\xBF" + cp1251, std::nullopt, "", "UTF-8 с BOM", "файл не в кодировке UTF-8"},
    };
    for (const Case& c : cases) {
        // The expected values name the case in a failure, since the bytes themselves may not be
        // printable.
        SCOPED_TRACE(c.text + " / " + c.encoding + " / " + c.error);
        const Decoded d = decodeInput(c.bytes, c.forced);
        if (c.error.empty()) {
            ASSERT_TRUE(d.has_value()) << wording::decodeErrorText(d.error());
            EXPECT_EQ(d.value().encoding, c.encoding);
            EXPECT_EQ(d.value().text, c.text);
        } else {
            // Fatal, because error() may be asked for only when there is no value.
            ASSERT_FALSE(d.has_value());
            EXPECT_EQ(d.error().encoding, c.encoding);
            const std::string said = wording::decodeErrorText(d.error());
            EXPECT_NE(said.find(c.error), std::string::npos) << said;
        }
    }
    EXPECT_EQ(encodingByName("cp1251"), InputEncoding::Cp1251);
    // An unknown name gives no value instead of a default, so the caller can tell the user.
    EXPECT_EQ(encodingByName("koi8-u"), std::nullopt);
}

// Bytes that are not UTF-8 were all taken as Windows-1251, so a KOI8-R, DOS or Western file came
// in as garbage with success. Now such a file is refused with the encodings to try, and KOI8-R
// and CP866 are read when asked for.
TEST(Encoding, OtherCodePagesAreRefusedOrReadWhenAskedFor) {
    // The one sentence that the KOI8-R, CP866 and Windows-1251 bytes below all stand for, so every
    // accepted case is compared with it.
    const std::string utf8 = "Столица России - город Москва, а не Казань";
    const std::string koi = "\xF3\xD4\xCF\xCC\xC9\xC3\xC1 \xF2\xCF\xD3\xD3\xC9\xC9 - \xC7\xCF\xD2\xCF\xC4 "
                            "\xED\xCF\xD3\xCB\xD7\xC1, \xC1 \xCE\xC5 \xEB\xC1\xDA\xC1\xCE\xD8";
    const std::string dos = "\x91\xE2\xAE\xAB\xA8\xE6\xA0 \x90\xAE\xE1\xE1\xA8\xA8 - \xA3\xAE\xE0\xAE\xA4 "
                            "\x8C\xAE\xE1\xAA\xA2\xA0, \xA0 \xAD\xA5 \x8A\xA0\xA7\xA0\xAD\xEC";
    const std::string cp1251 = "\xD1\xF2\xEE\xEB\xE8\xF6\xE0 \xD0\xEE\xF1\xF1\xE8\xE8 - \xE3\xEE\xF0\xEE\xE4 "
                               "\xCC\xEE\xF1\xEA\xE2\xE0, \xE0 \xED\xE5 \xCA\xE0\xE7\xE0\xED\xFC";
    // The literal is cut before "es" because a hex escape runs on while hex digits follow: \xE9es
    // would be read as \xE9e and an s.
    const std::string western = "Le c\x9C"
                                "ur de la for\xEA"
                                "t: \xE9l\xE8ve, ch\xE2teau, donn\xE9"
                                "es";
    struct Case {
        std::string bytes;
        std::optional<InputEncoding> forced;
        std::string error; // empty: read as utf8
    };
    // The Windows-1251 sentence is read without being asked for, while the other code pages are
    // refused with a hint and the same KOI8-R and CP866 bytes are read once named. Byte 0x98 has
    // no character in Windows-1251, so a single one is enough to refuse the text.
    const std::vector<Case> cases = {
        {cp1251, std::nullopt, ""},
        {koi, std::nullopt, "похоже, он в кодировке KOI8-R; укажите её: --encoding koi8-r"},
        {dos, std::nullopt, "похоже, он в кодировке CP866"},
        {western, std::nullopt, "Windows-1252"},
        {cp1251 + "\x98", std::nullopt, "байт 0x98"},
        {koi, InputEncoding::Koi8r, ""},
        {dos, InputEncoding::Cp866, ""},
    };
    for (const Case& c : cases) {
        // One call serves both kinds of case: with no forced encoding the bytes have to speak for
        // themselves, otherwise the named one is used.
        const Decoded d = decodeInput(c.bytes, c.forced);
        if (c.error.empty()) {
            ASSERT_TRUE(d.has_value()) << wording::decodeErrorText(d.error());
            EXPECT_EQ(d.value().text, utf8);
        } else {
            ASSERT_FALSE(d.has_value());
            const std::string said = wording::decodeErrorText(d.error());
            EXPECT_NE(said.find(c.error), std::string::npos) << said;
        }
    }
    EXPECT_EQ(decodeInput(koi, InputEncoding::Koi8r).value().encoding, "KOI8-R");
    EXPECT_EQ(encodingByName("cp866"), InputEncoding::Cp866);
}

TEST(HtmlText, TagsReferencesAndBlanksBecomeOneLine) {
    // Block tags and line breaks part words with a blank, while a span does not, so "слово" and
    // "слитно" join. References are resolved once: &amp;amp; ends as &amp;. Zero, the surrogate
    // D800 and numbers beyond Unicode stay as typed, as does a "<" that opens no complete tag.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<p dir=\"ltr\" style=\"text-align: left;\">Что&nbsp;такое <b>клетка</b>?<br></p>",
         "Что такое клетка?"},
        {"a<br>b<br/>c<BR />d", "a b c d"},
        {"<ul><li>один</li><li>два</li></ul><div>три</div>", "один два три"},
        {"слово<span class=\"x\">слитно</span>", "словослитно"},
        {"&lt;b&gt; &amp;amp; &#1046;&#x416; &laquo;x&raquo; &mdash;", "<b> &amp; ЖЖ «x» —"},
        {"a < b и c > d, 1 <2", "a < b и c > d, 1 <2"},
        {"x &unknown; &#0; &#xD800; &#99999999; & y", "x &unknown; &#0; &#xD800; &#99999999; & y"},
        {"<!-- заметка -->текст<script>alert('<b>')</script><style>p { }</style>", "текст"},
        {"  много \t  \n пробелов&nbsp;&nbsp; ", "много пробелов"},
        {"пере&shy;нос", "перенос"},
        {"<p>не закрыт", "не закрыт"},
        {"<b", "<b"},
    };
    for (const auto& [html, text] : cases) {
        SCOPED_TRACE(html);
        const PlainText plain = htmlToText(html);
        EXPECT_EQ(plain.text, text);
        // None of these texts has an img tag, so a picture reported here would be a false find.
        EXPECT_TRUE(plain.pictures.empty());
    }
    // Tag names are read in either case and addresses in either kind of quotes. An image without
    // an address still counts, as an empty entry, so the number of pictures stays right.
    const PlainText pictures =
        htmlToText("<img src=\"@@PLUGINFILE@@/a.png\" alt=\"\">рис<IMG SRC='b.jpg'><img alt=x>");
    EXPECT_EQ(pictures.text, "рис");
    EXPECT_EQ(pictures.pictures, (std::vector<std::string>{"@@PLUGINFILE@@/a.png", "b.jpg", ""}));
}

TEST(HtmlText, MarkdownLosesItsEmphasisMarksOnly) {
    // Marks go only where they enclose text. An underscore inside snake_case, a star between
    // blanks and the run of five underscores that marks a gap to fill in are the author's own
    // characters and stay.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"**жирный** и *курсив*, __подчёркнутый__ и `код`", "жирный и курсив, подчёркнутый и код"},
        {"snake_case, a*b и 2 * 3", "snake_case, a*b и 2 * 3"},
        {"Столица — _____ город", "Столица — _____ город"},
        {"***всё сразу***!", "всё сразу!"},
    };
    for (const auto& [markdown, text] : cases)
        EXPECT_EQ(markdownToText(markdown), text) << markdown;
}

TEST(Aiken, AnswerLinesAsTeachersWriteThem) {
    struct Case {
        std::string text;
        // One weight for each answer in order: 100 for a right one and 0 for the others, also when
        // several are right.
        std::vector<double> weights; // empty: refused
    };
    // The refused cases name a letter that no answer has, join letters with a word, or offer one
    // answer only. The others vary the marks after the letters, upper and lower case, and the word
    // for the answer in Latin and Cyrillic.
    const std::vector<Case> cases = {
        {"Q\nA)x\nB)y\nANSWER: B)\n", {0, 100}},
        {"Q\nA.x\nB.y\nanswer: a.\n", {100, 0}},
        {"1. Вопрос\nА) x\nБ) y\nВ) z\nОтвет: Б\n", {0, 100, 0}},
        {"Вопрос\nа) x\nб) y\nв) z\nОТВЕТ: а, в\n", {100, 0, 100}},
        {"Вопрос\nА) x\nБ) y\nВ) z\nОтвет : А;Б\n", {100, 100, 0}},
        {"Вопрос\nA. x\nB. y\nОтвет: В\n", {0, 100}}, // Cyrillic "В" for the Latin "B"
        {"Вопрос\nА) x\nБ) y\nОтвет: Г\n", {}},
        {"Вопрос\nА) x\nБ) y\nОтвет: А и Б\n", {}},
        {"Вопрос\nА) x\nОтвет: А\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SourceParse parsed = parseAiken(c.text);
        // A refused block has to leave exactly one problem and no question, so that nothing is
        // half taken over.
        if (c.weights.empty()) {
            EXPECT_TRUE(parsed.questions.empty());
            EXPECT_EQ(parsed.problems.size(), 1u);
            continue;
        }
        // Fatal, as the answers of the first question are read next.
        ASSERT_EQ(parsed.questions.size(), 1u);
        EXPECT_TRUE(parsed.problems.empty());
        std::vector<double> weights;
        for (const SourceAnswer& a : parsed.questions[0].answers)
            weights.push_back(a.weight);
        EXPECT_EQ(weights, c.weights);
        // What the parser accepts, the format check has to recognise too, or such a file would not
        // be told to be Aiken.
        EXPECT_TRUE(looksLikeAiken(c.text));
    }
    // A number in front of the question is taken off; a number that is the question's own stays.
    EXPECT_EQ(parseAiken("12) Вопрос\nА) x\nБ) y\nОтвет: А\n").questions.at(0).text, "Вопрос");
    EXPECT_EQ(parseAiken("3.14 — это пи?\nА) да\nБ) нет\nОтвет: А\n").questions.at(0).text, "3.14 — это пи?");
}

TEST(Aiken, FormatIsToldByStructureNotByOneLine) {
    // The answer line alone does not decide: with no lettered options above it, neither this text
    // nor the next one counts as Aiken.
    EXPECT_FALSE(looksLikeAiken("Вопрос с {=да ~нет}\n\nAnswer: это строка текста {=a ~b}\n"));
    EXPECT_FALSE(looksLikeAiken("Просто текст\nANSWER: A\n"));
    // One option is too few for parseAiken, but the file is still recognised, so the user can be
    // told what is wrong with it as Aiken.
    EXPECT_TRUE(looksLikeAiken("Вопрос\nA. x\nANSWER: A\n")); // broken, but Aiken all the same
}

} // namespace
} // namespace files_cli
