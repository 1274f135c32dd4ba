#include "import/convert.h"

#include "data/cp1251.h"
#include "data/plain_forms.h"
#include "import/text_util.h"
#include "wording/data_messages.h"
#include "wording/import_messages.h"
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

data::Result<ImportConversion, ConversionRefusal> convertForImport(const SourceQuestion& source) {
    ImportConversion result;
    const auto refuse = [](ConversionTrouble trouble) { return data::fail(ConversionRefusal{trouble}); };
    const std::size_t count = source.answers.size();
    if (count == 0)
        return refuse(ConversionTrouble::NoAnswer);
    if (count > static_cast<std::size_t>(data::maxAnswers))
        return data::fail(ConversionRefusal{ConversionTrouble::TooManyAnswers, count});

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
    q.questionText = inCodePage(source.text, wording::questionTextPlace());
    q.answerCount = static_cast<std::uint8_t>(count);
    int scoring = 0;
    bool positiveWeight = false;
    for (std::size_t i = 0; i < count; ++i) {
        const SourceAnswer& a = source.answers[i];
        const std::size_t j = i + 1;
        q.answers[j] = inCodePage(a.text, wording::answerPlace(j));
        const int points = pointsForWeight(a.weight);
        q.points[j] = static_cast<std::uint8_t>(points);
        if (a.weight > 0)
            positiveWeight = true;
        if (points > 0)
            ++scoring;
        if (a.weight < 0)
            result.negativeWeight = true; // a penalty, which the quiz program does not know
        else if (std::fabs(a.weight - points * 10.0) > 0.000001)
            result.notes.push_back(
                wording::weightRounded(j, percentForMessage(a.weight), pointsText(points)));
    }
    q.severalRight = scoring == 1 ? 0 : 1;
    if (scoring == 0 && positiveWeight)
        return refuse(ConversionTrouble::NoRightAfterRounding);
    if (const auto checked = data::checkQuestion(q); !checked.has_value())
        return data::fail(ConversionRefusal{ConversionTrouble::WriterRefuses, count, checked.error()});
    result.plainForms = std::move(plainNotes);
    result.question = std::move(q);
    return result;
}

namespace {

// Shares for answers grouped by their points (largest points first): one accepted fraction per
// group, a group with more points getting strictly more, the shares of all answers adding up to
// 100 %; of those, the one nearest to the exact shares (the least total difference). The search
// walks the fractions from the largest down, so that it stays small: at most 8 groups.
struct ShareSearch {
    const std::vector<int>& points;  // each group's points, descending
    const std::vector<int>& members; // how many answers each group has
    int total;
    std::vector<double> chosen;
    std::vector<double> best;
    double bestCost = 0;

    void walk(std::size_t group, std::size_t from, double sum, double cost) {
        if (best.size() == points.size() && cost >= bestCost)
            return;
        if (group == points.size()) {
            if (std::fabs(sum - 100) < 0.001) {
                best = chosen;
                bestCost = cost;
            }
            return;
        }
        const double exact = 100.0 * points[group] / total;
        for (std::size_t i = from; i < acceptedFractions.size() && acceptedFractions[i] > 0; ++i) {
            const double f = acceptedFractions[i];
            if (sum + f * members[group] > 100.001)
                continue;
            chosen[group] = f;
            walk(group + 1, i + 1, sum + f * members[group], cost + std::fabs(f - exact) * members[group]);
        }
    }
};

// The share of each answer's points, as accepted fractions that add up to 100 %, or nothing when
// no such fractions keep the order of the points.
std::optional<std::vector<double>> sharesAddingUp(const data::TZapis& q, int count, int total) {
    std::vector<int> points;
    std::vector<int> members;
    for (int p = 10; p >= 1; --p) {
        int n = 0;
        for (int j = 1; j <= count; ++j)
            n += q.points[static_cast<std::size_t>(j)] == p ? 1 : 0;
        if (n > 0) {
            points.push_back(p);
            members.push_back(n);
        }
    }
    ShareSearch search{points, members, total, std::vector<double>(points.size()), {}};
    search.walk(0, 0, 0, 0);
    if (search.best.empty())
        return std::nullopt;
    std::vector<double> shares(static_cast<std::size_t>(count) + 1, 0);
    for (int j = 1; j <= count; ++j) {
        for (std::size_t g = 0; g < points.size(); ++g) {
            if (q.points[static_cast<std::size_t>(j)] == points[g])
                shares[static_cast<std::size_t>(j)] = search.best[g];
        }
    }
    return shares;
}

// A stored text as it leaves: UTF-8 without the characters XML cannot carry, without blanks at
// its ends (which neither format keeps).
std::string outgoingText(const std::string& bytes) {
    const std::string safe = xmlSafe(data::cp1251ToUtf8(bytes));
    return std::string(trim(safe));
}

} // namespace

data::Result<ExportConversion, ConversionRefusal> convertForExport(const data::TZapis& q, std::string name) {
    ExportConversion result;
    const int count = q.answerCount > data::maxAnswers ? data::maxAnswers : q.answerCount;
    // The platform stops its import at a multiple-choice question with a single answer.
    if (count < 2)
        return data::fail(ConversionRefusal{ConversionTrouble::SingleAnswer});
    int total = 0;
    int scoring = 0;
    for (int j = 1; j <= count; ++j) {
        total += q.points[static_cast<std::size_t>(j)];
        if (q.points[static_cast<std::size_t>(j)] > 0)
            ++scoring;
    }
    if (total == 0)
        return data::fail(ConversionRefusal{ConversionTrouble::NothingScores});
    ExportQuestion e;
    e.name = std::move(name);
    e.text = outgoingText(q.questionText);
    e.single = scoring == 1;
    e.grade = total;
    // The nearest fraction of each answer, unless those do not add up to 100 %: then the shares
    // nearest to the exact ones that do (4, 4 and 1 points: 40, 40 and 20 %, not 40, 40 and 11 %,
    // with which a fully right answer would score 91 %).
    double nearestSum = 0;
    for (int j = 1; j <= count; ++j)
        nearestSum += nearestFraction(100.0 * q.points[static_cast<std::size_t>(j)] / total);
    std::optional<std::vector<double>> shares;
    if (!e.single && std::fabs(nearestSum - 100) >= 0.001)
        shares = sharesAddingUp(q, count, total);
    double positiveSum = 0;
    for (int j = 1; j <= count; ++j) {
        const int points = q.points[static_cast<std::size_t>(j)];
        ExportAnswer a;
        a.text = outgoingText(q.answers[static_cast<std::size_t>(j)]);
        if (e.single) {
            a.fraction = points > 0 ? 100 : 0;
        } else {
            const double exact = 100.0 * points / total;
            a.fraction = shares ? (*shares)[static_cast<std::size_t>(j)] : nearestFraction(exact);
            if (std::fabs(a.fraction - exact) > 0.0005)
                result.notes.push_back(wording::fractionRounded(std::size_t(j), pointsText(points), total,
                                                                percentForMessage(exact),
                                                                percentForMessage(a.fraction)));
        }
        positiveSum += a.fraction;
        e.answers.push_back(std::move(a));
    }
    result.sharesOff = std::fabs(positiveSum - 100) >= 0.001;
    if (result.sharesOff)
        result.notes.push_back(wording::sharesOff(percentForMessage(positiveSum)));
    if (q.hasPicture && !q.pictureName.empty())
        e.pictureName = data::cp1251ToUtf8(q.pictureName);
    result.question = std::move(e);
    return result;
}

} // namespace files_cli
