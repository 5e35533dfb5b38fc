#include "proxies/proxy_number.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

namespace velmora {

std::optional<double> proxyNumber(std::string_view text) {
    static const locale_t neutral = ::newlocale(LC_ALL_MASK, "C", nullptr);
    if (text.empty() || ::isspace_l(static_cast<unsigned char>(text.front()), neutral))
        return std::nullopt;
    const std::string terminated(text);
    char* end = nullptr;
    const double number = ::strtod_l(terminated.c_str(), &end, neutral);
    return end == terminated.c_str() + terminated.size() ? std::optional(number) : std::nullopt;
}

double proxyRatio(std::string_view text) {
    std::vector<double> numbers;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find_first_of("/:", start), text.size());
        if (const auto number = proxyNumber(text.substr(start, end - start)))
            numbers.push_back(*number);
        start = end + 1;
    }
    return numbers.size() == 2 && numbers[1] > 0 ? numbers[0] / numbers[1] : proxyNumber(text).value_or(0);
}

} // namespace velmora
