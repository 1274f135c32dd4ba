// Rounding of the layout formulas.
#pragma once

#include <cmath>

namespace layout_math {

// x rounded to the nearest integer, halves to the even neighbour: r(2.5) = 2, r(3.5) = 4.
inline int r(double x) {
    const double f = std::floor(x);
    const double d = x - f;
    if (d > 0.5)
        return int(f) + 1;
    if (d < 0.5)
        return int(f);
    return (std::fmod(f, 2.0) == 0.0) ? int(f) : int(f) + 1;
}

} // namespace layout_math
