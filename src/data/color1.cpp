/*
 * Turns hexadecimal text into a number one character at a time, stopping at the first error
 * hexDigit returns.
 */
#include "data/color1.h"

namespace data {

Result<int, HexError> hexDigit(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return fail(HexError{ch});
}

Result<std::uint32_t, HexError> hexToInt(std::string_view s) {
    if (!s.empty() && s.front() == '$')
        s.remove_prefix(1);
    std::uint32_t value = 0;
    for (char ch : s) {
        const Result<int, HexError> digit = hexDigit(ch);
        if (!digit.has_value())
            return fail(digit.error());
        // "1F" gives 1, then 1 * 16 + 15 = 31; unsigned wrap-around drops the digits before the
        // last eight.
        value = value * 16U + static_cast<std::uint32_t>(digit.value());
    }
    return value;
}

} // namespace data
