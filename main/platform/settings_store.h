#pragma once

#include "platform/observable.h"
#include "platform/path.h"

#include <QString>
#include <QStringList>

#include <map>
#include <mutex>
#include <optional>
#include <variant>

namespace velmora {

/// Typed settings, kept as one JSON object. Read them on any thread; change and watch them on the main thread.
///
/// A file that cannot be read counts as empty, and is set aside under another name before the next write.
class SettingsStore : public Observable {
public:
    using TextMap = std::map<QString, QString>;
    using Value = std::variant<bool, double, QString, QStringList, TextMap>;

    explicit SettingsStore(Path file);

    /// The user's own: Velmora/settings.json in the configuration folder.
    static SettingsStore& standard();

    /// Each gives none or empty for a missing key and for a value of another type, except that a number also reads as
    /// its decimal text, and 0 and 1 also read as flags.
    std::optional<QString> text(const QString& key) const;
    std::optional<bool> flag(const QString& key) const;
    std::optional<double> number(const QString& key) const;
    QStringList textList(const QString& key) const;
    TextMap textMap(const QString& key) const;

    /// Saved at once. Where saving fails the change still holds for this run, and standard error says why.
    void set(const QString& key, Value value);
    void remove(const QString& key);

    /// Forgets what is held in memory and reads the file again.
    void reload();

private:
    template <class T>
    std::optional<T> find(const QString& key) const;
    void save();

    const Path file_;
    mutable std::mutex mutex_;
    std::map<QString, Value> values_;
    bool damaged_ = false;
};

} // namespace velmora
