/*
 * Lists the replaced characters and then the left-out ones in one line.
 */
#include "wording/text_messages.h"

namespace wording {

std::string plainFormsSummary(const data::PlainFormsText& text) {
    std::string out;
    for (const data::PlainFormChange& c : text.replaced) {
        if (!out.empty())
            out += ", ";
        out += "«" + data::utf8Of(c.from) + "» → «" + c.to + "»";
    }
    if (!text.leftOut.empty()) {
        // The semicolon is needed only after replacements; otherwise the text starts with
        // "пропущены".
        if (!out.empty())
            out += "; ";
        out += "пропущены: ";
        // The first item opens without a comma.
        for (std::size_t i = 0; i < text.leftOut.size(); ++i)
            out += (i ? ", «" : "«") + data::utf8Of(text.leftOut[i]) + "»";
    }
    return out;
}

} // namespace wording
