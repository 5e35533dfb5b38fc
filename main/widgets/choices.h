#pragma once

#include "widgets/button.h"

#include <QCheckBox>
#include <QComboBox>

// Controls that choose among values.

namespace velmora {

/// A check box or a switch, before a title that wraps. An empty title leaves only the mark.
class Toggle : public Pressable<Toggle, QCheckBox> {
public:
    enum class Look { checkbox, lever };

    Toggle(Look look, Live<QString> title, Binding<bool> value);

    /// A caption under the title.
    Toggle& detail(Live<QString> detail);
    Text& title() { return title_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Toggle(Look look, Text& title);
    QRectF mark() const;

    const Look look_;
    Text& title_;
};

Toggle& checkbox(Live<QString> title, Binding<bool> value);
Toggle& toggleSwitch(Live<QString> title, Binding<bool> value);

/// A pop-up list. It is as wide as its longest option, within reason, unless it is made to expand.
class Picker : public Fluent<Picker, QComboBox> {
public:
    /// A position outside the options shows none of them.
    Picker(Live<QStringList> options, Binding<int> position);

    /// Shown faintly while no option is chosen.
    void showInPlaceOfChoice(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void setOptions(const QStringList& options);

    QStringList options_;
    QString standIn_;
    int widestOption_ = 0;
};

Picker& picker(Live<QStringList> options, Binding<int> position);
/// For options that stand for themselves.
Picker& picker(const Live<QStringList>& options, const Binding<QString>& option);

/// All options side by side, the chosen one raised.
Stack& segmented(const QStringList& options, const Binding<int>& position);

struct StepRange {
    double least = 0;
    double most = 0;
    double step = 1;
};

/// A title, and the buttons "Decrease" and "Increase".
Stack& stepper(Live<QString> title, const Binding<double>& value, StepRange range);

/// `control` after its title, which is also its accessibility label. Titles of one `titleWidth` line their controls up.
Stack& labeled(const QString& title, Element control, std::optional<int> titleWidth = {});

} // namespace velmora
