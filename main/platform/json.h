#pragma once

#include "platform/dates.h"
#include "platform/json_fwd.h"
#include "platform/path.h"
#include "platform/uuid.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

// The value forms of the state files, read strictly by type:
//
//   QString  text             Uuid  upper-case text       vector, set       array
//   Path     file-URL text    Time  seconds since 2001    map with QString  object
//
// A record joins in by declaring `to_json` and `from_json` beside itself. It lists its fields once, in a function
// that the one calls with `put` and the other with `take`.

namespace velmora {

/// The text is not JSON, or a value has not the form that its reader needs.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& problem) : std::runtime_error("The data is damaged: " + problem + ".") {}
};

Json parseJson(std::string_view text);

/// Compact, or indented by `indent` spaces. Keys are sorted.
std::string jsonText(const Json& json, int indent = -1);

namespace detail {

template <class T, template <class...> class Template>
inline constexpr bool isA = false;
template <template <class...> class Template, class... Arguments>
inline constexpr bool isA<Template<Arguments...>, Template> = true;

void expect(bool holds, const char* form);
std::int64_t decodeInteger(const Json& json, std::int64_t least, std::int64_t most);

/// Null when the key is missing or holds null.
const Json* member(const Json& object, const char* key);

} // namespace detail

template <class T>
Json encode(const T& value) {
    if constexpr (std::is_same_v<T, QString>) {
        return value.toStdString();
    } else if constexpr (std::is_same_v<T, Path>) {
        return toFileURL(value);
    } else if constexpr (std::is_same_v<T, Uuid>) {
        return encode(uuidText(value));
    } else if constexpr (std::is_same_v<T, Time>) {
        return toReferenceSeconds(value);
    } else if constexpr (detail::isA<T, std::vector> || detail::isA<T, std::set> || detail::isA<T, QList>) {
        Json array = Json::array();
        for (const auto& element : value)
            array.push_back(encode(element));
        return array;
    } else if constexpr (detail::isA<T, std::map>) {
        Json object = Json::object();
        for (const auto& [key, element] : value)
            object[key.toStdString()] = encode(element);
        return object;
    } else {
        return Json(value);
    }
}

/// Throws `JsonError`.
template <class T>
T decode(const Json& json) {
    if constexpr (std::is_same_v<T, bool>) {
        detail::expect(json.is_boolean(), "true or false");
        return json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(
            detail::decodeInteger(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, double>) {
        detail::expect(json.is_number(), "a number");
        return json.get<double>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        detail::expect(json.is_string(), "a text");
        return json.get<std::string>();
    } else if constexpr (std::is_same_v<T, QString>) {
        return QString::fromStdString(decode<std::string>(json));
    } else if constexpr (std::is_same_v<T, Path>) {
        auto path = fromFileURL(decode<std::string>(json));
        detail::expect(path.has_value(), "a file location");
        return std::move(*path);
    } else if constexpr (std::is_same_v<T, Uuid>) {
        const auto uuid = parseUuid(decode<QString>(json));
        detail::expect(uuid.has_value(), "a UUID");
        return *uuid;
    } else if constexpr (std::is_same_v<T, Time>) {
        return fromReferenceSeconds(decode<double>(json));
    } else if constexpr (detail::isA<T, std::vector> || detail::isA<T, std::set> || detail::isA<T, QList>) {
        detail::expect(json.is_array(), "a list");
        T elements;
        for (const Json& element : json)
            elements.insert(elements.end(), decode<typename T::value_type>(element));
        return elements;
    } else if constexpr (detail::isA<T, std::map>) {
        detail::expect(json.is_object(), "an object");
        T elements;
        for (const auto& item : json.items())
            elements.emplace(QString::fromStdString(item.key()), decode<typename T::mapped_type>(item.value()));
        return elements;
    } else {
        T record{};
        from_json(json, record);
        return record;
    }
}

/// Writes one field of a record. An absent optional is left out.
inline constexpr auto put = []<class T>(Json& object, const char* key, const T& field) {
    if constexpr (!detail::isA<T, std::optional>)
        object[key] = encode(field);
    else if (field)
        object[key] = encode(*field);
};

/// Reads one field of a record. Only an optional may be missing or null. Throws `JsonError`.
inline constexpr auto take = []<class T>(const Json& object, const char* key, T& field) {
    const Json* value = detail::member(object, key);
    if constexpr (detail::isA<T, std::optional>)
        field = value ? T(decode<typename T::value_type>(*value)) : std::nullopt;
    else if (value)
        field = decode<T>(*value);
    else
        throw JsonError("“" + std::string(key) + "” is missing");
};

} // namespace velmora
