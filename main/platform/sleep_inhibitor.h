#pragma once

#include <QString>

#include <memory>

namespace velmora {

/// Keeps the machine from going to sleep for as long as it lives. It asks logind without waiting for the answer, and
/// has no effect where logind is absent or refuses.
class SleepInhibitor {
public:
    /// The desktop shows `reason` to somebody who tries to suspend.
    explicit SleepInhibitor(const QString& reason);
    ~SleepInhibitor();

private:
    struct Request;
    std::unique_ptr<Request> request_;
};

} // namespace velmora
