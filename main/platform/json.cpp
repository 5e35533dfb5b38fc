/*
 * Turns text into JSON values and back, and holds the checks behind the decode and take templates,
 * which throw JsonError through expect.
 */
#include "platform/json.h"

#include <cmath>

namespace velmora {

Json parseJson(std::string_view text) {
    // The parser would take a zero byte for the end and accept what stands before it.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || text.find('\0') != std::string_view::npos)
        throw JsonError("it is not complete JSON");
    return json;
}

std::string jsonText(const Json& json, int indent) {
    return json.dump(indent);
}

namespace detail {

void expect(bool holds, const char* form) {
    if (!holds)
        throw JsonError("a value is not " + std::string(form));
}

std::int64_t decodeInteger(const Json& json, std::int64_t least, std::int64_t most) {
    constexpr double exactLimit = 0x1p53;
    // Up to 2^53 a double holds integers exactly, so 3.0 counts as whole while 3.5 and 1e300 do
    // not.
    const bool whole = json.is_number_float() && std::abs(json.get<double>()) <= exactLimit &&
                       std::trunc(json.get<double>()) == json.get<double>();
    expect(json.is_number_integer() || whole, "a whole number");
    const auto value = json.get<std::int64_t>();
    // An unsigned number above the signed range wraps to a negative one, so 2^63 would otherwise
    // pass as the least 64-bit integer.
    expect(!(json.is_number_unsigned() && value < 0) && value >= least && value <= most, "within range");
    return value;
}

const Json* member(const Json& object, const char* key) {
    expect(object.is_object(), "an object");
    const auto value = object.find(key);
    return value == object.end() || value->is_null() ? nullptr : &*value;
}

} // namespace detail
} // namespace velmora
