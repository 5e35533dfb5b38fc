#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Change announcements. Main thread only.

namespace velmora {

/// Keeps an observer connected. Either side may be destroyed first.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<void> observer) : observer_(std::move(observer)) {}
    Subscription(Subscription&&) = default;
    Subscription& operator=(Subscription&&) = default;

private:
    std::shared_ptr<void> observer_;
};

/// Calls its observers in the order they subscribed. They may subscribe and unsubscribe while being called.
template <class... Arguments>
class Signal {
public:
    using Observer = std::function<void(Arguments...)>;

    Subscription subscribe(Observer observer) {
        auto shared = std::make_shared<Observer>(std::move(observer));
        prune();
        observers_.push_back(shared);
        return Subscription(std::move(shared));
    }

    void send(Arguments... arguments) const {
        for (const auto& weak : std::vector(observers_))
            if (const auto observer = weak.lock())
                (*observer)(arguments...);
    }

    bool observed() {
        prune();
        return !observers_.empty();
    }

private:
    void prune() {
        std::erase_if(observers_, [](const auto& observer) { return observer.expired(); });
    }

    std::vector<std::weak_ptr<Observer>> observers_;
};

/// An object whose `Published` values can be watched as a whole.
class Observable {
public:
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    /// `observer` is called before each change, while the old value still stands.
    Subscription onWillChange(std::function<void()> observer) const {
        return willChange_.subscribe(std::move(observer));
    }

    void announceChange() const { willChange_.send(); }

protected:
    Observable() = default;
    ~Observable() = default;

private:
    mutable Signal<> willChange_;
};

/// A value of an `Observable`, read like a pointer to const. Every write is announced before it is stored, even one
/// that changes nothing.
template <class T>
class Published {
public:
    explicit Published(Observable* owner, T initial = {}) : owner_(owner), value_(std::move(initial)) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }

    /// The number of writes so far. What is derived from the value holds for as long as this stays the same.
    std::uint64_t revision() const { return revision_; }

    Published& operator=(T value) {
        owner_->announceChange();
        next_.send(value);
        value_ = std::move(value);
        ++revision_;
        return *this;
    }

    /// Changes the value through `change(T&)`, without a copy unless somebody has subscribed to this very value.
    template <class Change>
    void modify(Change&& change) {
        if (next_.observed()) {
            T copy = value_;
            change(copy);
            *this = std::move(copy);
        } else {
            owner_->announceChange();
            change(value_);
            ++revision_;
        }
    }

    /// `observer` gets the current value at once, and from then on each new one just before it is stored.
    Subscription subscribe(std::function<void(const T&)> observer) const {
        observer(value_);
        return next_.subscribe(std::move(observer));
    }

private:
    Observable* owner_;
    T value_;
    std::uint64_t revision_ = 0;
    mutable Signal<const T&> next_;
};

} // namespace velmora
