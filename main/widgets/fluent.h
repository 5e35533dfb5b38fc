#pragma once

#include "widgets/refresh.h"

#include <QWidget>

namespace velmora {

/// Any widget, as an item of a layout expression.
class Element {
public:
    Element(QWidget& widget) : widget_(&widget) {}
    Element(QWidget* widget) : widget_(widget) {}

    QWidget& operator*() const { return *widget_; }
    QWidget* operator->() const { return widget_; }

private:
    QWidget* widget_;
};

/// Gives the Qt widget `Base` the settings that all of the kit's widgets share. Wrap any other widget in a `box`.
template <class Self, class Base = QWidget>
class Fluent : public Base {
public:
    /// The accessibility identifier.
    Self& id(Live<QString> name) {
        follow(*this, std::move(name), [this](const QString& value) { this->setObjectName(value); });
        return self();
    }

    Self& accessibleLabel(Live<QString> name) {
        follow(*this, std::move(name), [this](const QString& value) {
            if (value != this->accessibleName())
                this->setAccessibleName(value);
        });
        return self();
    }

    /// A tooltip.
    Self& help(const QString& plainText) {
        this->setToolTip("<p style='white-space:pre'>" + plainText.toHtmlEscaped() + "</p>");
        this->setAccessibleDescription(plainText);
        return self();
    }

    Self& fixedWidth(int width) {
        this->setFixedWidth(width);
        return self();
    }

    Self& fixedHeight(int height) {
        this->setFixedHeight(height);
        return self();
    }

    Self& maxWidth(int width) {
        this->setMaximumWidth(width);
        return self();
    }

    Self& heightBetween(int least, int most) {
        this->setMinimumHeight(least);
        this->setMaximumHeight(most);
        return self();
    }

    /// Takes all the room that it is offered, up to its maximum.
    Self& expanding(Qt::Orientations directions = Qt::Horizontal) {
        QSizePolicy policy = this->sizePolicy();
        if (directions & Qt::Horizontal)
            policy.setHorizontalPolicy(QSizePolicy::Expanding);
        if (directions & Qt::Vertical)
            policy.setVerticalPolicy(QSizePolicy::Expanding);
        this->setSizePolicy(policy);
        return self();
    }

    /// Keeps its ideal width in a row that is short of room.
    Self& rigid() {
        this->setSizePolicy(QSizePolicy::Fixed, this->sizePolicy().verticalPolicy());
        return self();
    }

    /// Never higher than it would like to be, and lower where room is short.
    Self& hugging() {
        this->setSizePolicy(this->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
        return self();
    }

    Self& shownIf(Condition condition) {
        showWhile(*this, std::move(condition));
        return self();
    }

    Self& enabledIf(Condition condition) {
        enableWhile(*this, std::move(condition));
        return self();
    }

    Self& onRefresh(Action read) {
        readAtRefresh(*this, std::move(read));
        return self();
    }

protected:
    Self& self() { return static_cast<Self&>(*this); }
};

} // namespace velmora
