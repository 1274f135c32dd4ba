#include "data/question_file.h"

#include "data/stored_lines.h"
#include "data/text_lines.h"
#include "data/working_folder.h"

namespace data {

Result<void, QuestionProblem> checkQuestion(const TZapis& r) {
    if (r.questionText.empty())
        return fail(QuestionProblem{QuestionRule::NoQuestionText});
    int sum = 0;
    for (int j = 1; j <= r.answerCount && j <= maxAnswers; ++j) {
        const std::string& answer = r.answers[static_cast<std::size_t>(j)];
        if (answer.empty())
            return fail(QuestionProblem{QuestionRule::EmptyAnswer, 0, j});
        if (answer.front() == ',' || answer.front() == '.')
            return fail(QuestionProblem{QuestionRule::PunctuationAnswer, 0, j});
        sum += r.points[static_cast<std::size_t>(j)];
    }
    if (sum == 0)
        return fail(QuestionProblem{QuestionRule::NoRightAnswer});
    if (r.hasPicture && !isPictureName(r.pictureName, maxPictureName))
        return fail(QuestionProblem{QuestionRule::UnwritablePicture});
    return {};
}

Result<void, QuestionProblem> validateQuestions(std::span<const TZapis> questions) {
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const Result<void, QuestionProblem> checked = checkQuestion(questions[i]);
        if (!checked.has_value()) {
            QuestionProblem problem = checked.error();
            problem.question = static_cast<int>(i + 1);
            return fail(problem);
        }
    }
    return {};
}

std::vector<std::string> questionFileLines(std::span<const TZapis> questions) {
    std::vector<std::string> lines;
    for (const TZapis& r : questions) {
        lines.emplace_back("^");
        lines.push_back(singleLine(r.questionText));
        std::string marker(1, r.severalRight ? '#' : ' ');
        if (r.hasPicture) {
            marker += '\\';
            marker += r.pictureName;
        } else {
            marker += '*';
        }
        lines.push_back(std::move(marker));
        const int count = r.answerCount > maxAnswers ? maxAnswers : r.answerCount;
        for (int j = 1; j <= count; ++j) {
            lines.push_back(singleLine(r.answers[static_cast<std::size_t>(j)]));
            // "." ends the question, "," comes before another answer.
            std::string points(1, j == count ? '.' : ',');
            points += std::to_string(r.points[static_cast<std::size_t>(j)]);
            lines.push_back(std::move(points));
        }
    }
    return lines;
}

std::string questionFileBytes(std::span<const TZapis> questions) {
    return scrambledFile(questionFileLines(questions));
}

namespace {

// The marker line: "#" first for a question with several right answers, then "\" and the picture
// name, or anything else for no picture. False for a picture name that is not a bare file name.
bool readMarker(const std::string& marker, TZapis& r) {
    r.severalRight = (!marker.empty() && marker[0] == '#') ? 1 : 0;
    if (marker.size() < 2 || marker[1] != '\\')
        return true;
    std::string name = marker.substr(2);
    if (!isBareFileName(name))
        return false;
    if (name.size() > static_cast<std::size_t>(maxPictureName))
        name.resize(static_cast<std::size_t>(maxPictureName));
    r.hasPicture = 1;
    r.pictureName = std::move(name);
    return true;
}

// A points line starts with "," (another answer follows) or "." (the last answer).
bool isPointsLine(const std::string& line) {
    return !line.empty() && (line[0] == ',' || line[0] == '.');
}

// Points are a byte: what does not fit would come back changed.
std::optional<std::uint8_t> pointsOf(const std::string& line) {
    const auto value = parseDecimal(std::string_view(line).substr(1));
    if (!value || *value < 0 || *value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}

// The answers of a question, two lines each, up to the points line that starts with ".". A points
// line counts one answer wherever it stands, so the count is checked again at the end.
Result<void, ReadError> readAnswers(StoredLines& lines, TZapis& r) {
    int count = 0;
    bool ended = false;
    for (int e = 1; !ended; ++e) {
        if (e > maxAnswers)
            return fail(lines.atNext(Damage::TooManyAnswers));
        for (int half = 0; half < 2; ++half) {
            Result<std::string, ReadError> line = lines.next(Damage::UnendedQuestion);
            if (!line.has_value())
                return fail(line.error());
            if (!isPointsLine(line.value())) {
                r.answers[static_cast<std::size_t>(e)] = std::move(line).value();
                continue;
            }
            const std::optional<std::uint8_t> points = pointsOf(line.value());
            if (!points)
                return fail(lines.atLast(Damage::BadPoints));
            r.points[static_cast<std::size_t>(e)] = *points;
            ++count;
            if (line.value()[0] == '.')
                ended = true;
        }
    }
    if (count > maxAnswers)
        return fail(lines.atLast(Damage::TooManyAnswers));
    r.answerCount = static_cast<std::uint8_t>(count);
    return {};
}

// One question from its record start on. The record start's content is not looked at, only that
// it is a stored line.
Result<TZapis, ReadError> readQuestion(StoredLines& lines) {
    if (const auto start = lines.next(Damage::MissingLine); !start.has_value())
        return fail(start.error());
    TZapis r;
    Result<std::string, ReadError> text = lines.next(Damage::NoQuestionText);
    if (!text.has_value())
        return fail(text.error());
    r.questionText = std::move(text).value();
    const Result<std::string, ReadError> marker = lines.next(Damage::NoMarkerLine);
    if (!marker.has_value())
        return fail(marker.error());
    if (!readMarker(marker.value(), r))
        return fail(lines.atLast(Damage::PictureWithFolder));
    if (const Result<void, ReadError> answers = readAnswers(lines, r); !answers.has_value())
        return fail(answers.error());
    return r;
}

} // namespace

QuestionFileResult parseQuestionFile(std::string_view contents, std::string_view fileName) {
    StoredLines lines(contents, fileName);
    std::vector<TZapis> questions;
    while (!lines.atEnd()) {
        if (static_cast<int>(questions.size()) == maxQuestions)
            return fail(lines.atNext(Damage::TooManyQuestions));
        Result<TZapis, ReadError> question = readQuestion(lines);
        if (!question.has_value())
            return fail(question.error());
        questions.push_back(std::move(question).value());
    }
    return questions;
}

} // namespace data
