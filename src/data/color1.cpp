#include "data/color1.h"

namespace data {

ConversionError::ConversionError() : std::runtime_error("Недопустимое представление 16-ричного числа") {}

int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    throw ConversionError();
}

std::uint32_t hexToInt(std::string_view s) {
    if (!s.empty() && s.front() == '$')
        s.remove_prefix(1);
    std::uint32_t value = 0;
    for (char ch : s)
        value = value * 16U + static_cast<std::uint32_t>(hexDigit(ch));
    return value;
}

} // namespace data
