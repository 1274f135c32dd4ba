#include "data/codir.h"

#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#endif
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#include <tmmintrin.h>
#define LUMRADA_SSSE3_DISPATCH 1
#endif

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

// SplitMix64: each output is a mix of a counter, so outputs do not wait on one another and
// several can be in flight at once; the files do not depend on its sequence.
class Generator {
public:
    Generator() {
        const auto now = std::chrono::system_clock::now().time_since_epoch().count();
        const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
        state_ = static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(tick) << 17);
    }

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in 0..8, up to four draws from each 64-bit output. A 16-bit quarter v gives the
    // high half of 9v; it is rejected (Lemire's method) when the low half falls below
    // 2^16 mod 9 = 7. Of the 2^16 values of v, every digit k then keeps exactly 7281 (those with
    // 65536k + 7 <= 9v < 65536(k + 1)), so the accepted draws are exactly uniform; a rejected
    // quarter is skipped and the next one taken.
    int digit() {
        for (;;) {
            if (spare_ == 0) {
                bits_ = next();
                spare_ = 4;
            }
            const auto v = static_cast<std::uint32_t>(bits_ & 0xFFFFU);
            bits_ >>= 16;
            --spare_;
            const std::uint32_t m = v * 9U;
            if ((m & 0xFFFFU) >= 7U)
                return static_cast<int>(m >> 16);
        }
    }

    // Four draws at once, draw k in bits 16k+12 .. 16k+15 of the result: from the four 12-bit
    // values v in the 16-bit lanes of one output, the high bits of v * 9 (which fits its lane),
    // rejected when its low 12 bits are below 2^12 mod 9 = 1 (the same method, each digit keeping
    // 455 of the 4096 values); if any is rejected, all four are drawn one by one instead, and
    // since the lanes are independent the four kept ones are as uniform as four fresh draws.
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
    std::uint64_t state_;
    std::uint64_t bits_ = 0; // the quarters of the last output not used yet, from the bottom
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

// The fillers again as words of eight characters, each filler in the last five, so that it can be
// stored to end where it belongs. The words of group 4, which follows the marker's "cr", begin with
// the marker's "ipt"; the others with zeros.
constexpr auto fillerWords = [] {
    std::array<std::array<char, 8>, 4 * 9> words{};
    for (std::size_t group = 0; group < 4; ++group)
        for (std::size_t k = 0; k < 9; ++k)
            for (std::size_t c = 0; c < 5; ++c)
                words[9 * group + k][3 + c] = fillers[group][k][c];
    for (std::size_t k = 0; k < 9; ++k)
        for (std::size_t c = 0; c < 3; ++c)
            words[27 + k][c] = startMarker[2 + c];
    return words;
}();

// Stores filler k (0..8) of group 1..4 to end at end, with the three characters before it.
void putFiller(char* end, int group, int k) {
    std::memcpy(end - 8, fillerWords[static_cast<std::size_t>(9 * (group - 1) + k)].data(), 8);
}

// The front of the result: S (marker, body, tail, marker) stands at out + 20, and its first 23
// characters go to the front with fillers k1..k4 of groups 1..4 at S's cuts 23, 17, 11 and 5 (the
// marker's own characters are not read). The rest of S is already where it belongs. The stores
// go from the top down, each one's first characters put right by the next.
inline void insertFillers(char* out, int k1, int k2, int k3, int k4) {
    char s3[8], s9[8], s15[8]; // S[3, 11), S[9, 17), S[15, 23)
    std::memcpy(s15, out + 35, 8);
    std::memcpy(s9, out + 29, 8);
    std::memcpy(s3, out + 23, 8);
    putFiller(out + 43, 1, k1);
    std::memcpy(out + 30, s15, 8);
    putFiller(out + 32, 2, k2);
    std::memcpy(out + 19, s9, 8);
    putFiller(out + 21, 3, k3);
    std::memcpy(out + 8, s3, 8);
    putFiller(out + 10, 4, k4);
    std::memcpy(out, startMarker.data(), 2);
}

// Every draw is taken from draw, in the documented order.
template <typename Draw> void encodeWith(std::string& line, Draw&& draw) {
    const std::size_t n = line.size();
    // S: marker, body (a digit after every plain character at an even position), tail, marker.
    // S is built at offset 20 of the result, then the fillers go in.
    const std::size_t sSize = 23 + n + n / 2;
    std::string out(sSize + 20, '\0');
    char* p = out.data() + 20;
    std::memcpy(p, startMarker.data(), startMarker.size());
    p += startMarker.size();
    const char* in = line.data();
    std::size_t i = 0;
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
    const int k1 = draw();
    const int k2 = draw();
    const int k3 = draw();
    const int k4 = draw();
    insertFillers(out.data(), k1, k2, k3, k4);
    line = std::move(out);
}

// The body is written over the plain line it comes from, from its last pair down: plain pair p
// (characters 2p, 2p + 1) goes to 25 + 3p of the result, always beyond the plain characters not
// yet read, and every store below stays above 2p + 16 as well.

// Four pairs: the 8 plain characters at in and four digits make the 12 characters at out,
// put together as words: plain 0 1, digit 0, plain 2 3, digit 1, plain 4 5 | digit 2, plain 6 7,
// digit 3. Writes nothing outside them.
void fourPairs(char* out, const char* in, Generator& g) {
    const std::uint64_t d = g.fourDigits();
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t x;
        std::memcpy(&x, in, 8);
        // One multiplication each moves plain pairs 0 and 2 (to bytes 0 and 6) and digits 0
        // and 1 (to bytes 2 and 5); the copies that land elsewhere are masked off.
        const std::uint64_t pairs = ((x & 0x0000FFFF0000FFFFULL) * 0x10001ULL) & 0xFFFF00000000FFFFULL;
        const std::uint64_t digits = ((d & 0xF000F000ULL) * 0x1010ULL) & 0x00000F00000F0000ULL;
        const std::uint64_t low = pairs | ((x & 0xFFFF0000ULL) << 8) | digits | 0x0000300000300000ULL;
        const auto high = static_cast<std::uint32_t>(((d >> 44) & 0xFULL) | ((x >> 48) << 8) |
                                                     ((d >> 60) << 24) | 0x30000030ULL);
        std::memcpy(out, &low, 8);
        std::memcpy(out + 8, &high, 4);
    } else {
        const auto digitAt = [d](int k) { return static_cast<char>('0' + ((d >> (16 * k + 12)) & 0xF)); };
        const char group[12] = {in[0], in[1], digitAt(0), in[2], in[3], digitAt(1),
                                in[4], in[5], digitAt(2), in[6], in[7], digitAt(3)};
        std::memcpy(out, group, sizeof group);
    }
}

#if defined(__x86_64__) || defined(_M_X64)
// Eight draws from one output, two from each of its 16-bit quarters v, into the 16-bit lanes of
// the result (low byte the digit, high byte zero). With 9v = 65536a + f and 9f = 65536b + f2,
// 81v = 65536(9a + b) + f2: the pair k = 9a + b is the high half of 81v, so taking it unless
// f2 < 2^16 mod 81 = 7 is Lemire's method, and every k in 0..80 keeps exactly 809 of the 2^16
// values of v (those with 65536k + 7 <= 81v < 65536(k + 1)). The digits a and b of k are then
// uniform and independent. An output with a rejected quarter is dropped whole and the next one
// taken: the quarters are independent, so those of a kept output are as uniform as ever.
inline __m128i eightDigits(Generator& g) {
    const __m128i nine = _mm_set1_epi16(9);
    for (;;) {
        const __m128i v = _mm_set_epi64x(0, static_cast<long long>(g.next()));
        const __m128i f = _mm_mullo_epi16(v, nine);
        const __m128i rejected =
            _mm_cmpeq_epi16(_mm_subs_epu16(_mm_mullo_epi16(f, nine), _mm_set1_epi16(6)), _mm_setzero_si128());
        if ((_mm_movemask_epi8(rejected) & 0xFF) == 0) [[likely]]
            return _mm_unpacklo_epi16(_mm_mulhi_epu16(v, nine), _mm_mulhi_epu16(f, nine));
    }
}

// Sixteen digit characters.
void sixteenDigits(char* out, Generator& g) {
    const __m128i low = eightDigits(g);
    const __m128i high = eightDigits(g);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi8('0')));
}

// Eight pairs: the 16 plain characters at in and eight digits make 24 characters, as four groups
// of six in the high six bytes of the 64-bit lanes: plain pairs 0 and 1 with their digits in low's
// first lane, 2 and 3 in its second, 4 and 5, 6 and 7 in high's.
inline void eightPairs(const char* in, Generator& g, __m128i& low, __m128i& high) {
    const __m128i digits = _mm_or_si128(eightDigits(g), _mm_set1_epi16('0'));
    // Every 32 bits: two plain characters, their digit and a zero; then in each 64 bits
    // [a0 a1 a2 0 b0 b1 b2 0] becomes [. . a0 a1 a2 b0 b1 b2].
    // The low 32 bits go up two bytes by a multiplication that sees nothing else.
    const __m128i plain = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i byTwoBytes = _mm_set1_epi64x(0x10000);
    const __m128i second = _mm_set1_epi64x(static_cast<long long>(0xFFFFFF0000000000ULL));
    const auto squeeze = [byTwoBytes, second](__m128i v) {
        return _mm_or_si128(_mm_mul_epu32(v, byTwoBytes), _mm_and_si128(_mm_slli_epi64(v, 8), second));
    };
    low = squeeze(_mm_unpacklo_epi16(plain, digits));
    high = squeeze(_mm_unpackhi_epi16(plain, digits));
}

// Stores the high six bytes of v's first or second lane at out (and two bytes of no use before).
void putLow(char* out, __m128i v) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out - 2), v);
}
void putHigh(char* out, __m128i v) {
    _mm_storeh_pi(reinterpret_cast<__m64*>(out - 2), _mm_castsi128_ps(v));
}

// Eight pairs from in to their 24 characters at out. Also writes the two characters before out,
// which the pairs below fill in afterwards.
void eightPairs(char* out, const char* in, Generator& g) {
    __m128i low, high;
    eightPairs(in, g, low, high);
    // From the top down, each store's first two characters are put right by the next one.
    putHigh(out + 18, high);
    putLow(out + 12, high);
    putHigh(out + 6, low);
    putLow(out, low);
}

// The first eight pairs, once all others are in place, with the fillers k1..k4 and the marker:
// the first 49 characters of the result, written straight where they belong (the first six pairs
// go to the front between the fillers), from the top down as in insertFillers.
void frontEightPairs(char* out, Generator& g, int k1, int k2, int k3, int k4) {
    __m128i low, high;
    eightPairs(out, g, low, high);
    putHigh(out + 43, high);
    putFiller(out + 43, 1, k1);
    putLow(out + 32, high);
    putFiller(out + 32, 2, k2);
    putHigh(out + 21, low);
    putFiller(out + 21, 3, k3);
    putLow(out + 10, low);
    putFiller(out + 10, 4, k4);
    std::memcpy(out, startMarker.data(), 2);
}
#else
void sixteenDigits(char* out, Generator& g) {
    for (int k = 0; k < 16; k += 4) {
        const std::uint64_t d = g.fourDigits();
        for (int j = 0; j < 4; ++j)
            out[k + j] = digitChar(static_cast<int>((d >> (16 * j + 12)) & 0xF));
    }
}

void eightPairs(char* out, const char* in, Generator& g) {
    fourPairs(out + 12, in + 8, g);
    fourPairs(out, in, g);
}

void frontEightPairs(char* out, Generator& g, int k1, int k2, int k3, int k4) {
    eightPairs(out + 25, out, g);
    insertFillers(out, k1, k2, k3, k4);
}
#endif

// Scrambles the line in its own buffer, with one resize.
void encodeInPlace(std::string& line, Generator& g) {
    const std::size_t n = line.size();
    std::size_t p = n / 2;
    const char lone = n % 2 != 0 ? line[n - 1] : '\0';
    line.resize(43 + n + p);
    // The tail, the fillers and, in a short line, the pairs above a group of four: 5 + 4 + 3.
    char spare[16];
    sixteenDigits(spare, g);
    char* const out = line.data();
    char* const body = out + 25;
    char* const tail = body + n + p;
    std::memcpy(tail, spare, 5);
    std::memcpy(tail + 5, endMarker.data(), endMarker.size());
    if (n % 2 != 0)
        body[3 * p] = lone;
    const int k1 = spare[5] - '0';
    const int k2 = spare[6] - '0';
    const int k3 = spare[7] - '0';
    const int k4 = spare[8] - '0';
    if (p >= 8) {
        // Groups of eight from the top down, the last of them perhaps reaching below pair 8;
        // then the first eight pairs, whose plain characters (0..15) are still in place as nothing
        // is written below 23, with the front. Pairs done twice get new digits.
        for (; p >= 16; p -= 8)
            eightPairs(body + 3 * (p - 8), out + 2 * (p - 8), g);
        if (p > 8)
            eightPairs(body + 3 * (p - 8), out + 2 * (p - 8), g);
        frontEightPairs(out, g, k1, k2, k3, k4);
        return;
    }
    // Fewer than eight pairs: those above a group of four one by one, then that group.
    for (const char* d = spare + 9; p % 4 != 0; ++d) {
        --p;
        body[3 * p] = out[2 * p];
        body[3 * p + 1] = out[2 * p + 1];
        body[3 * p + 2] = *d;
    }
    if (p != 0)
        fourPairs(body, out, g);
    insertFillers(out, k1, k2, k3, k4);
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

#ifdef LUMRADA_SSSE3_DISPATCH
// Sixteen groups of three (48 characters) at a time where the processor has SSSE3's byte shuffle:
// the 32 kept characters are gathered from the three 16-byte reads by four shuffles and written
// after all three are read. An index with its high bit set gives 0. Returns how far it got.
__attribute__((target("ssse3"))) std::size_t keepTwoOfThreeSsse3(char*& dst, const char*& src,
                                                                 std::size_t count) {
    constexpr char z = -128;
    // out0 = the kept pairs of groups 0..7 (from reads 0 and 1), out1 = those of groups 8..15
    // (from reads 1 and 2).
    const __m128i m00 = _mm_setr_epi8(0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15, z, z, z, z, z);
    const __m128i m01 = _mm_setr_epi8(z, z, z, z, z, z, z, z, z, z, z, 0, 2, 3, 5, 6);
    const __m128i m11 = _mm_setr_epi8(8, 9, 11, 12, 14, 15, z, z, z, z, z, z, z, z, z, z);
    const __m128i m12 = _mm_setr_epi8(z, z, z, z, z, z, 1, 2, 4, 5, 7, 8, 10, 11, 13, 14);
    std::size_t done = 0;
    for (; count - done >= 48; done += 48, src += 48, dst += 32) {
        const __m128i in0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        const __m128i in1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16));
        const __m128i in2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 32));
        const __m128i out0 = _mm_or_si128(_mm_shuffle_epi8(in0, m00), _mm_shuffle_epi8(in1, m01));
        const __m128i out1 = _mm_or_si128(_mm_shuffle_epi8(in1, m11), _mm_shuffle_epi8(in2, m12));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 16), out1);
    }
    return done;
}

bool hasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

// Keeps the first two characters of every three of src[0, count) and writes them from dst on
// (dst may be src or lie before it). Returns the end of what was written.
char* keepTwoOfThree(char* dst, const char* src, std::size_t count) {
#ifdef LUMRADA_SSSE3_DISPATCH
    // Writing 32 characters while 48 are read never reaches characters not yet read: dst <= src.
    if (count >= 96 && hasSsse3())
        count -= keepTwoOfThreeSsse3(dst, src, count);
#endif
#if defined(__x86_64__) || defined(_M_X64)
    // Twenty-four characters at a time (26 are read): each 64-bit lane takes two groups
    // [a0 a1 d b0 b1 d . .] and keeps [a0 a1 b0 b1]; the four kept words are then put together
    // and written after everything is read.
    const __m128i first = _mm_set1_epi64x(0xFFFF);
    const __m128i second = _mm_set1_epi64x(0xFFFF0000);
    const auto keep = [first, second](const char* from) {
        const __m128i v = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + 6)));
        const __m128i kept =
            _mm_or_si128(_mm_and_si128(v, first), _mm_and_si128(_mm_srli_epi64(v, 8), second));
        return _mm_shuffle_epi32(kept, 0x08); // 32-bit words 0 and 2 to the bottom
    };
    // Only for long stretches: a short one is done as fast by the narrow reads below, which
    // also never straddle two of the writes that filled the line just before (the processor
    // then cannot hand the written bytes on to the read and makes it wait).
    if (count >= 96) {
        for (; count >= 26; count -= 24, src += 24, dst += 16) {
            const __m128i low = keep(src);
            const __m128i high = keep(src + 12);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_unpacklo_epi64(low, high));
        }
    }
#endif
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

long plainLength(std::size_t scrambledLength) {
    if (scrambledLength < 43)
        return -1;
    // n + n/2 extra characters: 3q for n = 2q, 3q + 1 for n = 2q + 1; never 3q + 2.
    const std::size_t k = scrambledLength - 43;
    if (k % 3 == 2)
        return -1;
    return static_cast<long>(2 * (k / 3) + k % 3);
}

namespace {

bool isDrawnDigit(char c) {
    return c >= '0' && c <= '8';
}

// Character i of S (the line without its fillers, which stand at 5..9, 16..20, 27..31 and
// 38..42), read in place.
char sAt(std::string_view line, std::size_t i) {
    return line[i < 5 ? i : i < 11 ? i + 5 : i < 17 ? i + 10 : i < 23 ? i + 15 : i + 20];
}

// S holds text at from..from + text.size() - 1.
bool sHolds(std::string_view line, std::size_t from, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (sAt(line, from + i) != text[i])
            return false;
    return true;
}

} // namespace

bool hasScrambledLayout(std::string_view line) {
    const long n = plainLength(line.size());
    if (n < 0)
        return false;
    const std::size_t close = line.size() - 20 - endMarker.size();
    if (!sHolds(line, 0, startMarker) || !sHolds(line, close, endMarker))
        return false;
    // The five digits of the tail before the closing marker.
    for (std::size_t i = close - 5; i < close; ++i)
        if (!isDrawnDigit(sAt(line, i)))
            return false;
    // A digit after every plain pair of the body.
    for (std::size_t p = 0; p < static_cast<std::size_t>(n / 2); ++p)
        if (!isDrawnDigit(sAt(line, 5 + 3 * p + 2)))
            return false;
    return true;
}

int drawDigit() {
    return generator.digit();
}

void encodeLine(std::string& line) {
    // A local copy keeps the generator's state in registers while the line is written.
    Generator g = generator;
    encodeInPlace(line, g);
    generator = g;
}

void encodeLine(std::string& line, const DrawSource& draw) {
    // A supplied draw outside 0..8 is taken modulo 9, so no "9" and no filler beyond the table.
    encodeWith(line, [&draw] { return ((draw() % 9) + 9) % 9; });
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
