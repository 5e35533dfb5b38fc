#pragma once

#include "platform/observable.h"

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace velmora {

using Action = std::function<void()>;
using Condition = std::function<bool()>;

/// What a widget shows: a constant, or a function that is read again at every refresh.
template <class T>
class Live {
public:
    template <std::convertible_to<T> Value>
    requires(!std::invocable<Value>) Live(Value value)
        : read_([constant = T(std::move(value))] { return constant; }), constant_(true) {}

    template <std::invocable Read>
    Live(Read read) : read_(std::move(read)) {}

    /// `value` must outlive the widget.
    Live(const Published<T>& value) : read_([&value] { return *value; }) {}

    T read() const { return read_(); }
    bool isConstant() const { return constant_; }

private:
    std::function<T()> read_;
    bool constant_ = false;
};

/// What a control edits. The control always goes back to showing `get`, so `set` is free to drop a value.
template <class T>
struct Binding {
    std::function<T()> get;
    std::function<void(T)> set;
};

/// `value` must outlive the control.
template <class T>
Binding<T> bindingTo(T& value) {
    return {[&value] { return value; }, [&value](T next) { value = std::move(next); }};
}

template <class T>
Binding<T> bindingTo(Published<T>& value) {
    return {[&value] { return *value; }, [&value](T next) { value = std::move(next); }};
}

} // namespace velmora
