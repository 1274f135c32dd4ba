/*
 * Appends the caller's version text, unchanged, to a fixed UTF-8 prefix.
 */
#include "wording/about_texts.h"

namespace wording::about {

std::string versionHint(std::string_view version) {
    std::string text = "Лумрада, версия ";
    text.append(version);
    return text;
}

} // namespace wording::about
