// The window's words come from the wording units as UTF-8; these turn them into Qt's strings.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <string_view>

inline QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

template <std::size_t N> QStringList qtTexts(const std::array<std::string_view, N>& texts) {
    QStringList list;
    list.reserve(qsizetype(N));
    for (std::string_view t : texts)
        list << qtText(t);
    return list;
}
