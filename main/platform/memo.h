#pragma once

#include <optional>
#include <utility>

namespace velmora {

/// A derived value that is worked out again only when its key, usually a revision, has changed.
template <class Key, class T>
class Memo {
public:
    template <class Make>
    const T& get(const Key& key, Make make) {
        if (key_ != key) {
            value_ = make();
            key_ = key;
        }
        return value_;
    }

private:
    std::optional<Key> key_;
    T value_{};
};

} // namespace velmora
