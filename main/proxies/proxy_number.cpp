/*
 * Turns JSON values that hold a number, or a text standing for one, into doubles, with a fallback
 * for what cannot be read.
 */
#include "proxies/proxy_number.h"

#include "platform/json.h"
#include "platform/numbers.h"

#include <algorithm>
#include <string>
#include <vector>

namespace velmora {

std::optional<double> proxyNumber(const Json& value) {
    if (value.is_number())
        return value.get<double>();
    return value.is_string() ? parseReal(decode<std::string>(value)) : std::nullopt;
}

double proxyRatio(const Json& value) {
    const std::string text = value.is_string() ? decode<std::string>(value) : std::string();
    std::vector<double> numbers;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find_first_of("/:", start), text.size());
        if (const auto number = parseReal(text.substr(start, end - start)))
            numbers.push_back(*number);
        start = end + 1;
    }
    // "30000/1001" gives about 29.97. "0/0" fails the divisor test and is no plain number either,
    // so it gives 0.
    return numbers.size() == 2 && numbers[1] > 0 ? numbers[0] / numbers[1] : parseReal(text).value_or(0);
}

} // namespace velmora
