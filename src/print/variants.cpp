// Which questions each variant holds and in which order: the draws come from a generator of our own,
// so that a seed gives the same variants with every compiler and on every system.
#include "data/cp1251.h"
#include "data/file_names.h"
#include "print/paper_test.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace print {

namespace {

// splitmix64: small, fast and the same everywhere.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in 0..n-1, without the bias of a plain remainder.
    int below(int n) {
        const std::uint64_t bound = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
        std::uint64_t x = next();
        while (x >= limit)
            x = next();
        return static_cast<int>(x % bound);
    }

    template <class T> void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[static_cast<std::size_t>(below(static_cast<int>(i)))]);
    }

    // k of the numbers 0..n-1, in increasing order.
    std::vector<int> choose(int n, int k) {
        std::vector<int> all(static_cast<std::size_t>(n));
        std::iota(all.begin(), all.end(), 0);
        shuffle(all);
        all.resize(static_cast<std::size_t>(std::min(n, k)));
        std::sort(all.begin(), all.end());
        return all;
    }

private:
    std::uint64_t state_;
};

std::vector<int> storedAnswers(const data::TZapis& q) {
    std::vector<int> order(q.answerCount);
    std::iota(order.begin(), order.end(), 1);
    return order;
}

// The questions a variant draws, in stored order, with the answers in stored order.
std::vector<VariantQuestion> drawQuestions(const std::vector<PoolFile>& pool, const DrawRule& rule,
                                           Draws& draws) {
    std::vector<VariantQuestion> out;
    const auto addFile = [&](int f, const std::vector<int>& which) {
        for (int q : which)
            out.push_back(
                {f, q,
                 storedAnswers(pool[static_cast<std::size_t>(f)].questions[static_cast<std::size_t>(q)])});
    };
    const auto allOf = [&](int f) {
        std::vector<int> which(pool[static_cast<std::size_t>(f)].questions.size());
        std::iota(which.begin(), which.end(), 0);
        return which;
    };
    const int files = static_cast<int>(pool.size());
    if (rule.mode == data::modeQuestions && files > 0) {
        // The quiz program takes its count of questions from one file.
        const int f = draws.below(files);
        const int n = static_cast<int>(pool[static_cast<std::size_t>(f)].questions.size());
        addFile(f, draws.choose(n, rule.count > 0 ? rule.count : n));
    } else if (rule.mode == data::modeSections && files > 0) {
        // It takes `count` of the sections that have files, and one file of each.
        std::vector<int> sections;
        for (const PoolFile& file : pool) {
            if (std::find(sections.begin(), sections.end(), file.section) == sections.end())
                sections.push_back(file.section);
        }
        const int count = rule.count > 0 ? rule.count : static_cast<int>(sections.size());
        for (int s : draws.choose(static_cast<int>(sections.size()), count)) {
            std::vector<int> ofSection;
            for (int f = 0; f < files; ++f) {
                if (pool[static_cast<std::size_t>(f)].section == sections[static_cast<std::size_t>(s)])
                    ofSection.push_back(f);
            }
            const int f =
                ofSection[static_cast<std::size_t>(draws.below(static_cast<int>(ofSection.size())))];
            addFile(f, allOf(f));
        }
    } else {
        for (int f = 0; f < files; ++f)
            addFile(f, allOf(f));
    }
    return out;
}

std::vector<std::pair<int, int>> questionOrder(const Variant& v) {
    std::vector<std::pair<int, int>> order;
    for (const VariantQuestion& q : v.questions)
        order.emplace_back(q.file, q.question);
    return order;
}

} // namespace

std::vector<Variant> makeVariants(const std::vector<PoolFile>& pool, const DrawRule& rule, int variants,
                                  std::uint64_t seed, bool shuffleFirst) {
    std::vector<Variant> out;
    std::set<std::vector<std::pair<int, int>>> orders;
    for (int v = 0; v < variants; ++v) {
        Draws draws(seed ^ (0xD1B54A32D192ED03ULL * static_cast<std::uint64_t>(v + 1)));
        Variant variant{drawQuestions(pool, rule, draws)};
        if (v > 0 || shuffleFirst) {
            // Another order than every variant before, when a few more draws can find one.
            const Variant drawn = variant;
            for (int attempt = 0; attempt < 20; ++attempt) {
                variant = drawn;
                draws.shuffle(variant.questions);
                if (!orders.contains(questionOrder(variant)))
                    break;
            }
            for (VariantQuestion& q : variant.questions)
                draws.shuffle(q.answerOrder);
        }
        orders.insert(questionOrder(variant));
        out.push_back(std::move(variant));
    }
    return out;
}

std::string answerLetter(int position) {
    return wording::answerLetter(position);
}

std::string keyLine(int number, const data::TZapis& question, const std::vector<int>& answerOrder) {
    std::string letters;
    std::string points;
    std::set<int> values;
    for (std::size_t k = 0; k < answerOrder.size(); ++k) {
        const int p = question.points[static_cast<std::size_t>(answerOrder[k])];
        if (p <= 0)
            continue;
        letters += (letters.empty() ? "" : ", ") + answerLetter(static_cast<int>(k) + 1);
        points += (points.empty() ? "" : ", ") + std::to_string(p);
        values.insert(p);
    }
    std::string line =
        std::to_string(number) + ". " + (letters.empty() ? wording::noRightAnswerKey() : letters);
    if (values.size() > 1)
        line += wording::keyPoints(points);
    return line;
}

} // namespace print
