#include "data/codir.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>

namespace data {

namespace {

// Four groups of nine fillers, one group for each insertion point. Nothing reads them back:
// decodeLine removes them by position.
constexpr std::array<std::array<std::string_view, 9>, 4> fillers = {{
    {"Qw#Zk", "pL%tR", "vN&xB", "mH@sJ", "gF+yC", "Tq=eW", "kD~uA", "rX^oP", "bZ!hM"},
    {"Ys$Vn", "jE*cK", "wU?aL", "Ri;gO", "dM<fT", "Hb>zQ", "uC[pS", "Ol]wE", "Fk{tV"},
    {"Ne}rG", "aP(yI", "Sx)jU", "Lh_bD", "cW-mY", "Ig:qR", "Ez'vN", "tO`kH", "Ja@lF"},
    {"Xm%dS", "oB#wT", "Gu&iC", "Pc=nZ", "hV+rK", "Dy*eA", "sQ~fJ", "Wt^gL", "Kn!pB"},
}};

constexpr std::string_view startMarker = "cript";
constexpr std::string_view endMarker = "cript|||cript";

// xorshift64*: small and fast; the files do not depend on its sequence.
class Generator {
public:
    Generator() {
        const auto now = std::chrono::system_clock::now().time_since_epoch().count();
        const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
        state_ = splitmix(static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(tick) << 17));
        if (state_ == 0)
            state_ = 0x9E3779B97F4A7C15ULL;
    }

    // Uniform in 0..8: rejects the top of the 32-bit range that does not divide by nine.
    int digit() {
        constexpr std::uint32_t limit = 0xFFFFFFFFU - (0xFFFFFFFFU % 9U) - 1U;
        for (;;) {
            const auto r = static_cast<std::uint32_t>(next() >> 32);
            if (r <= limit)
                return static_cast<int>(r % 9U);
        }
    }

private:
    static std::uint64_t splitmix(std::uint64_t x) {
        x += 0x9E3779B97F4A7C15ULL;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        return x ^ (x >> 31);
    }

    std::uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1DULL;
    }

    std::uint64_t state_;
};

// Seeded once, when the program starts.
Generator generator;

char digitChar(int d) {
    return static_cast<char>('0' + d);
}

template <typename Draw> void encodeWith(std::string& line, Draw&& draw) {
    const std::size_t n = line.size();
    // S: marker, body (a digit after every plain character at an even position), tail, marker.
    std::string s;
    s.reserve(23 + n + n / 2);
    s += startMarker;
    for (std::size_t i = 1; i <= n; ++i) {
        s += line[i - 1];
        if (i % 2 == 0)
            s += digitChar(draw());
    }
    for (int t = 0; t < 5; ++t)
        s += digitChar(draw());
    s += endMarker;

    // Fillers go in from the highest cut down, each drawn just before it is inserted:
    // group 1 after character 23, group 2 after 17, group 3 after 11, group 4 after 5.
    const std::string_view f1 = fillers[0][static_cast<std::size_t>(draw())];
    const std::string_view f2 = fillers[1][static_cast<std::size_t>(draw())];
    const std::string_view f3 = fillers[2][static_cast<std::size_t>(draw())];
    const std::string_view f4 = fillers[3][static_cast<std::size_t>(draw())];

    const std::string_view sv = s;
    std::string out;
    out.reserve(s.size() + 20);
    out += sv.substr(0, 5);
    out += f4;
    out += sv.substr(5, 6);
    out += f3;
    out += sv.substr(11, 6);
    out += f2;
    out += sv.substr(17, 6);
    out += f1;
    out += sv.substr(23);
    line = std::move(out);
}

// Deletes count characters from the 1-based position pos; a start below 1 or beyond the end
// deletes nothing, a deletion reaching past the end stops there.
void deleteAt(std::string& s, long pos, long count) {
    if (pos < 1 || pos > static_cast<long>(s.size()) || count <= 0)
        return;
    s.erase(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(count));
}

} // namespace

int drawDigit() {
    return generator.digit();
}

void encodeLine(std::string& line) {
    encodeWith(line, [] { return generator.digit(); });
}

void encodeLine(std::string& line, const DrawSource& draw) {
    // A supplied draw outside 0..8 is taken modulo 9, so no "9" and no filler beyond the table.
    encodeWith(line, [&draw] { return ((draw() % 9) + 9) % 9; });
}

void decodeLine(std::string& line) {
    deleteAt(line, 6, 5);
    deleteAt(line, 12, 5);
    deleteAt(line, 18, 5);
    deleteAt(line, 24, 5);
    deleteAt(line, static_cast<long>(line.size()) - 17, 18);
    deleteAt(line, 1, 5);
    std::string plain;
    plain.reserve(line.size());
    for (std::size_t i = 1; i <= line.size(); ++i) {
        if (i % 3 != 0)
            plain += line[i - 1];
    }
    line = std::move(plain);
}

} // namespace data
