// The quotation marks of the tool's texts around a name or a value.
#pragma once

#include <string>
#include <string_view>

namespace wording {

inline std::string quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

} // namespace wording
