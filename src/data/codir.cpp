#include "data/codir.h"

#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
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

    // Uniform in 0..8, two draws from each 64-bit output: a 32-bit half r gives the high word of
    // r * 9, rejected (Lemire's method) when the low word falls below 2^32 mod 9 = 4, the part of
    // the range that does not divide by nine.
    int digit() {
        for (;;) {
            if (spare_ == 0) {
                bits_ = next();
                spare_ = 2;
            }
            const auto r = static_cast<std::uint32_t>(bits_ >> 32);
            bits_ <<= 32;
            --spare_;
            const std::uint64_t m = static_cast<std::uint64_t>(r) * 9U;
            if (static_cast<std::uint32_t>(m) >= 4U)
                return static_cast<int>(m >> 32);
        }
    }

    // Four draws at once, draw k in bits 16k+12 .. 16k+15 of the result: from the four 12-bit
    // values v in the 16-bit lanes of one output, the high bits of v * 9 (which fits its lane),
    // rejected when its low 12 bits are below 2^12 mod 9 = 1; then all four are drawn one by one.
    std::uint64_t fourDigits() {
        constexpr std::uint64_t values = 0x0FFF0FFF0FFF0FFFULL;
        constexpr std::uint64_t carries = 0x1000100010001000ULL; // low part + 0xFFF carries when >= 1
        const std::uint64_t m = (next() & values) * 9U;
        if ((((m & values) + values) & carries) != carries) [[unlikely]] {
            std::uint64_t d = 0;
            for (int k = 0; k < 4; ++k)
                d |= static_cast<std::uint64_t>(digit()) << (16 * k + 12);
            return d;
        }
        return m;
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
    std::uint64_t bits_ = 0; // the halves of the last output not used yet, from the top
    int spare_ = 0;
};

// Seeded once, when the program starts.
Generator generator;

char digitChar(int d) {
    return static_cast<char>('0' + d);
}

static_assert(
    [] {
        for (const auto& group : fillers)
            for (const auto f : group)
                if (f.size() != 5)
                    return false;
        return true;
    }(),
    "every filler is five characters long");

// With bulk given, the body's digits come four at a time from it (the process's generator);
// otherwise every draw is taken from draw, in the documented order.
template <typename Draw> void encodeWith(std::string& line, Draw&& draw, Generator* bulk) {
    const std::size_t n = line.size();
    // S: marker, body (a digit after every plain character at an even position), tail, marker.
    // S is built in place at offset 20 of the result; the four fillers then go in at its cuts 5,
    // 11, 17 and 23, which moves only its first 23 characters.
    const std::size_t sSize = 23 + n + n / 2;
    std::string out(sSize + 20, '\0');
    char* const s = out.data() + 20;
    char* p = s;
    std::memcpy(p, startMarker.data(), startMarker.size());
    p += startMarker.size();
    const char* in = line.data();
    std::size_t i = 0;
    if (bulk != nullptr) {
        // Eight plain characters and four digits make twelve characters, put together as words:
        // plain 0 1, digit 0, plain 2 3, digit 1, plain 4 5 | digit 2, plain 6 7, digit 3.
        for (; i + 8 <= n; i += 8) {
            const std::uint64_t d = bulk->fourDigits();
            if constexpr (std::endian::native == std::endian::little) {
                std::uint64_t x;
                std::memcpy(&x, in + i, 8);
                // One multiplication each moves plain pairs 0 and 2 (to bytes 0 and 6) and digits 0
                // and 1 (to bytes 2 and 5); the copies that land elsewhere are masked off.
                const std::uint64_t pairs =
                    ((x & 0x0000FFFF0000FFFFULL) * 0x10001ULL) & 0xFFFF00000000FFFFULL;
                const std::uint64_t digits = ((d & 0xF000F000ULL) * 0x1010ULL) & 0x00000F00000F0000ULL;
                const std::uint64_t low = pairs | ((x & 0xFFFF0000ULL) << 8) | digits | 0x0000300000300000ULL;
                const auto high = static_cast<std::uint32_t>(((d >> 44) & 0xFULL) | ((x >> 48) << 8) |
                                                             ((d >> 60) << 24) | 0x30000030ULL);
                std::memcpy(p, &low, 8);
                std::memcpy(p + 8, &high, 4);
            } else {
                const auto digitAt = [d](int k) {
                    return static_cast<char>('0' + ((d >> (16 * k + 12)) & 0xF));
                };
                const char group[12] = {in[i],     in[i + 1], digitAt(0), in[i + 2], in[i + 3], digitAt(1),
                                        in[i + 4], in[i + 5], digitAt(2), in[i + 6], in[i + 7], digitAt(3)};
                std::memcpy(p, group, sizeof group);
            }
            p += 12;
        }
    }
    for (; i + 2 <= n; i += 2) {
        p[0] = in[i];
        p[1] = in[i + 1];
        p[2] = digitChar(draw());
        p += 3;
    }
    if (i < n)
        *p++ = in[i];
    for (int t = 0; t < 5; ++t)
        *p++ = digitChar(draw());
    std::memcpy(p, endMarker.data(), endMarker.size());

    // Each filler is drawn just before it is inserted, from the highest cut down:
    // group 1 after character 23, group 2 after 17, group 3 after 11, group 4 after 5.
    const std::string_view f1 = fillers[0][static_cast<std::size_t>(draw())];
    const std::string_view f2 = fillers[1][static_cast<std::size_t>(draw())];
    const std::string_view f3 = fillers[2][static_cast<std::size_t>(draw())];
    const std::string_view f4 = fillers[3][static_cast<std::size_t>(draw())];

    char head[23];
    std::memcpy(head, s, sizeof head);
    char* o = out.data();
    std::memcpy(o, head, 5);
    std::memcpy(o + 5, f4.data(), 5);
    std::memcpy(o + 10, head + 5, 6);
    std::memcpy(o + 16, f3.data(), 5);
    std::memcpy(o + 21, head + 11, 6);
    std::memcpy(o + 27, f2.data(), 5);
    std::memcpy(o + 32, head + 17, 6);
    std::memcpy(o + 38, f1.data(), 5);
    line = std::move(out);
}

// Deletes count characters from the 1-based position pos; a start below 1 or beyond the end
// deletes nothing, a deletion reaching past the end stops there.
void deleteAt(std::string& s, long pos, long count) {
    if (pos < 1 || pos > static_cast<long>(s.size()) || count <= 0)
        return;
    s.erase(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(count));
}

// The general form, for lines of any length, damaged ones included: the fillers, the tail with
// the closing marker and the opening marker go by position, then every third character.
void decodeAnyLine(std::string& line) {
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

// Keeps the first two characters of every three of src[0, count) and writes them from dst on
// (dst may be src or lie before it). Returns the end of what was written.
char* keepTwoOfThree(char* dst, const char* src, std::size_t count) {
    // Twelve characters at a time: the kept pairs of four groups are read, then written.
    for (; count >= 12; count -= 12, src += 12, dst += 8) {
        std::uint16_t pairs[4];
        for (int k = 0; k < 4; ++k)
            std::memcpy(&pairs[k], src + 3 * k, 2);
        std::memcpy(dst, pairs, 8);
    }
    for (; count >= 3; count -= 3, src += 3, dst += 2) {
        dst[0] = src[0];
        dst[1] = src[1];
    }
    for (std::size_t k = 0; k < count; ++k)
        *dst++ = src[k];
    return dst;
}

} // namespace

int drawDigit() {
    return generator.digit();
}

void encodeLine(std::string& line) {
    // A local copy keeps the generator's state in registers while the line is written. The draws
    // outside the body's groups of eight are served four at a time as well.
    Generator g = generator;
    std::uint64_t word = 0;
    int left = 0;
    const auto draw = [&g, &word, &left] {
        if (left == 0) {
            word = g.fourDigits();
            left = 4;
        }
        const int d = static_cast<int>((word >> 12) & 0xF);
        word >>= 16;
        --left;
        return d;
    };
    encodeWith(line, draw, &g);
    generator = g;
}

void encodeLine(std::string& line, const DrawSource& draw) {
    // A supplied draw outside 0..8 is taken modulo 9, so no "9" and no filler beyond the table.
    encodeWith(
        line, [&draw] { return ((draw() % 9) + 9) % 9; }, nullptr);
}

void decodeLine(std::string& line) {
    // A line that encodeLine wrote from twelve plain characters or more is at least 61 long. In
    // such a line every deletion falls where the layout puts it, and what is left is
    // [10, 16) [21, 27) [32, 38) [43, size - 18), each part starting a group of three: it is cut
    // in place in one pass, with the same result as the general form.
    if (line.size() < 61) {
        decodeAnyLine(line);
        return;
    }
    char* const base = line.data();
    char* w = base;
    for (const std::size_t from : {10, 21, 32})
        w = keepTwoOfThree(w, base + from, 6);
    w = keepTwoOfThree(w, base + 43, line.size() - 18 - 43);
    line.resize(static_cast<std::size_t>(w - base));
}

} // namespace data
