#include "data/question_file.h"

#include "data/codir.h"
#include "data/text_lines.h"
#include "data/working_folder.h"

namespace data {

std::optional<std::string> validateQuestions(std::span<const TZapis> questions) {
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const TZapis& r = questions[i];
        const std::string k = std::to_string(i + 1);
        if (r.questionText.empty())
            return "Вопрос № " + k + " не содержит самого вопроса. Вы не забыли его набрать?";
        int sum = 0;
        for (int j = 1; j <= r.answerCount && j <= maxAnswers; ++j) {
            const std::string& answer = r.answers[static_cast<std::size_t>(j)];
            if (answer.empty())
                return "В вопросе № " + k + " не заполнен ответ № " + std::to_string(j);
            if (answer.front() == ',' || answer.front() == '.')
                return "В вопросе № " + k + "  ответ № " + std::to_string(j) +
                       "  начинается со знака препинания. Уберите его!";
            sum += r.points[static_cast<std::size_t>(j)];
        }
        if (sum == 0)
            return "В вопросе № " + k + " не указан правильный ответ!";
        if (r.hasPicture && !isPictureName(r.pictureName, maxPictureName))
            return "В вопросе № " + k +
                   " имя рисунка нельзя записать в файл теста. Нажмите кнопку "
                   "\"Копировать\": рисунок будет скопирован в папку с программой под подходящим именем.";
    }
    return std::nullopt;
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

std::string ReadError::message() const {
    if (line == 0)
        return "Файл «" + fileName + "» не удалось прочитать: " + expected;
    return "Файл «" + fileName + "» повреждён: строка " + std::to_string(line) + ": " + expected;
}

QuestionFileResult parseQuestionFile(std::string_view contents, std::string_view fileName) {
    const std::vector<std::string> lines = splitLines(contents);
    QuestionFileResult result;
    std::size_t next = 0; // index of the next line to read

    auto damaged = [&](std::size_t lineIndex, std::string expected) {
        result.questions.clear();
        result.error = ReadError{std::string(fileName), static_cast<int>(lineIndex + 1), std::move(expected)};
        return result;
    };
    // The next line, unscrambled; false at the end of the file. A line without the layout of a
    // stored line (or too long for any field) is damage: broken tells why.
    std::optional<std::string> broken;
    auto readDecoded = [&](std::string& out) {
        if (next >= lines.size())
            return false;
        out = lines[next++];
        broken = unscrambleStored(out);
        return true;
    };

    while (next < lines.size()) {
        if (static_cast<int>(result.questions.size()) == maxQuestions)
            return damaged(next, "в файле больше 100 вопросов");
        // The record start: its content is not looked at, only that it is a stored line.
        std::string start;
        readDecoded(start);
        if (broken)
            return damaged(next - 1, *broken);
        TZapis r;
        if (!readDecoded(r.questionText))
            return damaged(next, "нет строки с текстом вопроса");
        if (broken)
            return damaged(next - 1, *broken);
        std::string marker;
        if (!readDecoded(marker))
            return damaged(next, "нет строки с отметкой рисунка");
        if (broken)
            return damaged(next - 1, *broken);
        r.severalRight = (!marker.empty() && marker[0] == '#') ? 1 : 0;
        if (marker.size() >= 2 && marker[1] == '\\') {
            std::string name = marker.substr(2);
            if (!isBareFileName(name))
                return damaged(next - 1, "ожидалось имя рисунка без папки");
            if (name.size() > static_cast<std::size_t>(maxPictureName))
                name.resize(static_cast<std::size_t>(maxPictureName));
            r.hasPicture = 1;
            r.pictureName = std::move(name);
        }

        int count = 0;
        bool ended = false;
        for (int e = 1; !ended; ++e) {
            if (e > maxAnswers)
                return damaged(next, "в вопросе больше 8 ответов");
            for (int half = 0; half < 2; ++half) {
                std::string line;
                if (!readDecoded(line))
                    return damaged(next, "нет строки ответа или баллов: вопрос не закончен строкой \".\"");
                if (broken)
                    return damaged(next - 1, *broken);
                if (!line.empty() && (line[0] == ',' || line[0] == '.')) {
                    const auto value = parseDecimal(std::string_view(line).substr(1));
                    // Points are a byte: what does not fit would come back changed.
                    if (!value || *value < 0 || *value > 255)
                        return damaged(next - 1, "ожидалось число баллов от 0 до 255 после \",\" или \".\"");
                    r.points[static_cast<std::size_t>(e)] = static_cast<std::uint8_t>(*value);
                    ++count;
                    if (line[0] == '.')
                        ended = true;
                } else {
                    r.answers[static_cast<std::size_t>(e)] = std::move(line);
                }
            }
        }
        if (count > maxAnswers)
            return damaged(next - 1, "в вопросе больше 8 ответов");
        r.answerCount = static_cast<std::uint8_t>(count);
        result.questions.push_back(std::move(r));
    }
    return result;
}

} // namespace data
