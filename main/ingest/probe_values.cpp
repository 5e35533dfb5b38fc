/*
 * Reads loosely typed JSON so that lookups can be chained: a miss yields a shared null, which the
 * next reader again takes as missing.
 */
#include "ingest/probe_values.h"

#include "platform/json.h"

#include <algorithm>

namespace velmora::probed {
namespace {

const Json& missing() {
    // Callers receive references, so the null must outlive the call.
    static const Json null;
    return null;
}

} // namespace

const Json& member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? missing() : *found;
}

const Json& tagOf(const Json& owner, const char* key) {
    const Json& tags = member(owner, "tags");
    // One tag that is not a text hides all the others.
    return std::ranges::all_of(tags, &Json::is_string) ? member(tags, key) : missing();
}

std::optional<QString> textOf(const Json& value) {
    return value.is_string() ? std::optional(decode<QString>(value)) : std::nullopt;
}

bool isListOfObjects(const Json& value) {
    return value.is_array() && std::ranges::all_of(value, &Json::is_object);
}

} // namespace velmora::probed
