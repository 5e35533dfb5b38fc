/*
 * Holds typed settings in memory behind a mutex and mirrors them in one JSON file. Loading
 * replaces all values at once; a change is announced, made under the lock and then written out
 * with the whole set. The `damaged_` flag links the two directions: loading sets it when something
 * in the file could not be understood, and the next save then puts that file aside before writing.
 */
#include "platform/settings_store.h"

#include "platform/error.h"
#include "platform/file_info.h"
#include "platform/file_operations.h"
#include "platform/json.h"

#include <QLocale>
#include <QStandardPaths>
#include <QtDebug>

namespace velmora {
namespace {

using Value = SettingsStore::Value;

// The JSON type alone picks the C++ type, so whole numbers become `double` too. A value that does
// not decode gives none, which `reload` counts as damage.
std::optional<Value> decodeValue(const Json& json) try {
    if (json.is_boolean())
        return decode<bool>(json);
    if (json.is_number())
        return decode<double>(json);
    if (json.is_array())
        return decode<QStringList>(json);
    if (json.is_object())
        return decode<SettingsStore::TextMap>(json);
    return decode<QString>(json);
} catch (const JsonError&) {
    return std::nullopt;
}

std::optional<Json> readObject(const Path& file) try {
    // A file that is certainly absent counts as an empty object, so a first start is not taken for
    // damage. One that exists but cannot be read gives none.
    Json json = certainlyAbsent(file) ? Json::object() : parseJson(readFile(file));
    return json.is_object() ? std::optional(std::move(json)) : std::nullopt;
} catch (const std::runtime_error&) {
    return std::nullopt;
}

} // namespace

SettingsStore::SettingsStore(Path file) : file_(std::move(file)) {
    reload();
}

SettingsStore& SettingsStore::standard() {
    static SettingsStore store(
        standardized(toPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))) /
        "Velmora/settings.json");
    return store;
}

template <class T>
std::optional<T> SettingsStore::find(const QString& key) const {
    const std::lock_guard lock(mutex_);
    const auto entry = values_.find(key);
    // A value of another type is treated like a missing one; `std::get` would throw on it.
    if (entry == values_.end() || !std::holds_alternative<T>(entry->second))
        return std::nullopt;
    return std::get<T>(entry->second);
}

std::optional<QString> SettingsStore::text(const QString& key) const {
    // A number in the file can be read as text as well: 2.50 gives "2.5". The 'f' format keeps
    // exponents out.
    if (const auto value = number(key))
        return QString::number(*value, 'f', QLocale::FloatingPointShortest);
    return find<QString>(key);
}

std::optional<bool> SettingsStore::flag(const QString& key) const {
    // 0 and 1 pass as flags. A 2 falls through to the search for a `bool`, which finds a `double`
    // and gives none.
    if (const auto value = number(key); value == 0.0 || value == 1.0)
        return value == 1.0;
    return find<bool>(key);
}

std::optional<double> SettingsStore::number(const QString& key) const {
    return find<double>(key);
}

QStringList SettingsStore::textList(const QString& key) const {
    return find<QStringList>(key).value_or(QStringList());
}

SettingsStore::TextMap SettingsStore::textMap(const QString& key) const {
    return find<TextMap>(key).value_or(TextMap());
}

void SettingsStore::set(const QString& key, Value value) {
    // Announced before the lock is taken, so that observers can still read the old value without
    // meeting a held mutex.
    announceChange();
    {
        const std::lock_guard lock(mutex_);
        values_.insert_or_assign(key, std::move(value));
    }
    save();
}

void SettingsStore::remove(const QString& key) {
    announceChange();
    {
        const std::lock_guard lock(mutex_);
        values_.erase(key);
    }
    save();
}

void SettingsStore::reload() {
    announceChange();
    // Read before locking, so that readers on other threads do not wait for the disk.
    const std::optional<Json> object = readObject(file_);
    const std::lock_guard lock(mutex_);
    values_.clear();
    damaged_ = !object;
    if (!object)
        return;
    for (const auto& item : object->items()) {
        if (auto value = decodeValue(item.value()))
            values_.emplace(QString::fromStdString(item.key()), std::move(*value));
        else
            damaged_ = true;
    }
}

// Only the thread that changes the values gets here, so it reads them without holding up the others.
void SettingsStore::save() try {
    Json object = Json::object();
    for (const auto& [key, value] : values_)
        object[key.toStdString()] = std::visit([](const auto& typed) { return encode(typed); }, value);

    createFolders(file_.parent_path());
    // What could not be understood is missing from `values_`, so overwriting the file would lose
    // it. If putting it aside throws, the flag stays set and nothing is written.
    if (damaged_ && !certainlyAbsent(file_))
        publish(file_, uniqueName(file_.native() + ".damaged-"));
    damaged_ = false;
    writeAtomically(file_, jsonText(object, 2) + "\n");
} catch (const SystemError& error) {
    // The change stays in memory, and the next save writes the full set again.
    qWarning().noquote() << errorText(error);
}

} // namespace velmora
