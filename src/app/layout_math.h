// Rounding and the control edges of the layout formulas.
#pragma once

#include <QWidget>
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

// A control's left, top, width, height, right edge and bottom edge, as the formulas name them.
inline int L(const QWidget* w) {
    return w->x();
}
inline int T(const QWidget* w) {
    return w->y();
}
inline int W(const QWidget* w) {
    return w->width();
}
inline int H(const QWidget* w) {
    return w->height();
}
inline int R(const QWidget* w) {
    return w->x() + w->width();
}
inline int B(const QWidget* w) {
    return w->y() + w->height();
}
inline void setL(QWidget* w, int v) {
    w->move(v, w->y());
}
inline void setT(QWidget* w, int v) {
    w->move(w->x(), v);
}
inline void setW(QWidget* w, int v) {
    w->resize(v, w->height());
}
inline void setH(QWidget* w, int v) {
    w->resize(w->width(), v);
}

} // namespace layout_math
