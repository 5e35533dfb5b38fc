#pragma once

#include <QLocale>
#include <QString>

namespace velmora {

/// What the user typed into a search field. Letter case is ignored by the rules of the user's locale; accents count,
/// whether they are stored with their letter or after it.
class TextSearch {
public:
    explicit TextSearch(const QString& typed) : wanted_(comparable(typed)) {}

    /// An empty search is found everywhere.
    bool foundIn(const QString& text) const { return wanted_.isEmpty() || comparable(text).contains(wanted_); }

private:
    static QString comparable(const QString& text) {
        return QLocale().toLower(text).toCaseFolded().normalized(QString::NormalizationForm_C);
    }

    QString wanted_;
};

} // namespace velmora
