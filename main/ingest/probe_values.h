#pragma once

#include "platform/json_fwd.h"

#include <QString>

#include <optional>

// FFprobe types the values of its reports loosely. These readers take a value of another type for a missing one, and
// never throw.

namespace velmora::probed {

/// Null where `object` is not an object or lacks the key.
const Json& member(const Json& object, const char* key);

/// A member of the "tags" of a stream or a format. They count only if all of them are texts.
const Json& tagOf(const Json& owner, const char* key);

std::optional<QString> textOf(const Json& value);

bool isListOfObjects(const Json& value);

} // namespace velmora::probed
