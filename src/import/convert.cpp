#include "import/convert.h"

#include "data/cp1251.h"
#include "data/plain_forms.h"
#include "import/text_util.h"
#include "wording/data_messages.h"
#include "wording/text_messages.h"

#include <cmath>

namespace files_cli {

double nearestFraction(double percent) {
    double best = percent > 0 ? acceptedFractions.front() : 0;
    for (double f : acceptedFractions) {
        if (percent > 0 && f <= 0)
            continue;
        if (std::fabs(f - percent) < std::fabs(best - percent))
            best = f;
    }
    return best;
}

int pointsForWeight(double weight) {
    if (!(weight > 0))
        return 0;
    if (weight >= 100)
        return 10;
    return static_cast<int>(std::lround(weight / 10));
}

std::optional<std::string> writerRefusal(const data::TZapis& q) {
    const auto checked = data::checkQuestion(q);
    if (checked.has_value())
        return std::nullopt;
    return wording::importRefusalText(checked.error());
}

ImportConversion convertForImport(const SourceQuestion& source) {
    ImportConversion result;
    auto refuse = [&](std::string reason) {
        result.refusal = std::move(reason);
        result.notes.clear();
        result.negativeWeight = false;
        return result;
    };
    const std::size_t count = source.answers.size();
    if (count == 0)
        return refuse("нет ни одного ответа");
    if (count > static_cast<std::size_t>(data::maxAnswers))
        return refuse("ответов " + std::to_string(count) + ", а в вопросе может быть не больше 8");

    data::TZapis q;
    // Characters the code page lacks are written in their plain forms (x² as x^2), or left out;
    // either is said in the notes.
    std::vector<std::string> plainNotes;
    auto inCodePage = [&](const std::string& utf8, const std::string& where) {
        data::PlainFormsText plain = data::toCp1251WithPlainForms(utf8);
        if (plain.changed())
            plainNotes.push_back(where + ": " + wording::plainFormsSummary(plain));
        return std::move(plain.cp1251);
    };
    q.questionText = inCodePage(source.text, "текст вопроса");
    q.answerCount = static_cast<std::uint8_t>(count);
    int scoring = 0;
    bool positiveWeight = false;
    for (std::size_t i = 0; i < count; ++i) {
        const SourceAnswer& a = source.answers[i];
        const std::size_t j = i + 1;
        q.answers[j] = inCodePage(a.text, "ответ № " + std::to_string(j));
        const int points = pointsForWeight(a.weight);
        q.points[j] = static_cast<std::uint8_t>(points);
        if (a.weight > 0)
            positiveWeight = true;
        if (points > 0)
            ++scoring;
        if (a.weight < 0)
            result.negativeWeight = true; // a penalty, which the quiz program does not know
        else if (std::fabs(a.weight - points * 10.0) > 0.000001)
            result.notes.push_back("ответ № " + std::to_string(j) + ": вес " + percentForMessage(a.weight) +
                                   " % → " + pointsText(points) + " из 10");
    }
    q.severalRight = scoring == 1 ? 0 : 1;
    if (scoring == 0 && positiveWeight)
        return refuse("не указан правильный ответ: после округления весов ни один ответ не получает баллов");
    if (const auto refusal = writerRefusal(q))
        return refuse(*refusal);
    result.plainForms = std::move(plainNotes);
    result.question = std::move(q);
    return result;
}

namespace {

// A stored text as it leaves: UTF-8 without the characters XML cannot carry, without blanks at
// its ends (which neither format keeps).
std::string outgoingText(const std::string& bytes) {
    const std::string safe = xmlSafe(data::cp1251ToUtf8(bytes));
    return std::string(trim(safe));
}

} // namespace

ExportConversion convertForExport(const data::TZapis& q, std::string name) {
    ExportConversion result;
    const int count = q.answerCount > data::maxAnswers ? data::maxAnswers : q.answerCount;
    if (count < 2) {
        // The platform stops its import at a multiple-choice question with a single answer.
        result.refusal = "вопрос с одним ответом: платформа обучения не принимает вопрос с выбором из одного "
                         "варианта";
        return result;
    }
    int total = 0;
    int scoring = 0;
    for (int j = 1; j <= count; ++j) {
        total += q.points[static_cast<std::size_t>(j)];
        if (q.points[static_cast<std::size_t>(j)] > 0)
            ++scoring;
    }
    if (total == 0) {
        result.refusal = "не указан правильный ответ: ни один ответ не получает баллов";
        return result;
    }
    ExportQuestion e;
    e.name = std::move(name);
    e.text = outgoingText(q.questionText);
    e.single = scoring == 1;
    e.grade = total;
    double positiveSum = 0;
    for (int j = 1; j <= count; ++j) {
        const int points = q.points[static_cast<std::size_t>(j)];
        ExportAnswer a;
        a.text = outgoingText(q.answers[static_cast<std::size_t>(j)]);
        if (e.single) {
            a.fraction = points > 0 ? 100 : 0;
        } else {
            const double exact = 100.0 * points / total;
            a.fraction = nearestFraction(exact);
            if (std::fabs(a.fraction - exact) > 0.0005)
                result.notes.push_back("ответ № " + std::to_string(j) + ": " + pointsText(points) + " из " +
                                       std::to_string(total) + " = " + percentForMessage(exact) + " % → " +
                                       percentForMessage(a.fraction) + " %");
        }
        positiveSum += a.fraction;
        e.answers.push_back(std::move(a));
    }
    if (std::fabs(positiveSum - 100) > 0.01)
        result.notes.push_back("сумма долей правильных ответов после округления " +
                               percentForMessage(positiveSum) + " %, а не 100 %");
    if (q.hasPicture && !q.pictureName.empty())
        e.pictureName = data::cp1251ToUtf8(q.pictureName);
    result.question = std::move(e);
    return result;
}

} // namespace files_cli
