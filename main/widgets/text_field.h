#pragma once

#include "widgets/fluent.h"
#include "widgets/symbol.h"

#include <QLineEdit>

#include <optional>

namespace velmora {

/// One line of text, written to its binding at every keystroke. A refresh leaves cursor and selection alone unless the
/// value really differs.
class TextField : public Fluent<TextField, QLineEdit> {
public:
    TextField(const QString& placeholder, Binding<QString> value);

    TextField& large();
    /// Stands before the text.
    TextField& symbol(Symbol symbol);

protected:
    void paintEvent(QPaintEvent* event) override;
    /// What lies behind the text.
    virtual void paintFrame();

private:
    std::optional<Symbol> symbol_;
};

TextField& textField(const QString& placeholder, Binding<QString> value);

} // namespace velmora
