/*
 * Parses a real number with `strtod_l` under a fixed "C" locale, and accepts it only if the parse
 * ends exactly where the text does.
 */
#include "platform/numbers.h"

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>

namespace velmora {

std::optional<double> parseReal(std::string_view text) {
    static const locale_t neutral = ::newlocale(LC_ALL_MASK, "C", nullptr);
    // `strtod_l` would skip leading space by itself.
    if (text.empty() || ::isspace_l(static_cast<unsigned char>(text.front()), neutral))
        return std::nullopt;
    // A view need not end in a null byte.
    const std::string terminated(text);
    char* end = nullptr;
    const double number = ::strtod_l(terminated.c_str(), &end, neutral);
    return end == terminated.c_str() + terminated.size() ? std::optional(number) : std::nullopt;
}

} // namespace velmora
