#pragma once

#include <QString>

#include <memory>
#include <string_view>

namespace velmora {

/// A SHA-256 digest in the making.
class Sha256 {
public:
    Sha256();
    ~Sha256();

    void add(std::string_view bytes);

    /// 64 lower-case hexadecimal digits. Nothing may be added afterwards.
    QString finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace velmora
