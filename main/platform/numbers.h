#pragma once

#include <optional>
#include <string_view>

namespace velmora {

/// The whole of `text` as a C floating-point number, whatever the user's locale; none if anything else, even a space,
/// stands before or after it. The result need not be finite.
std::optional<double> parseReal(std::string_view text);

} // namespace velmora
