#pragma once

#include "platform/path.h"

#include <functional>

namespace velmora::test {

/// A call that changes a volume. Closing counts only for a file that has been written to.
struct SystemCall {
    enum Kind { write, sync, close, makeFolder, rename };

    Kind kind;
    Path path;
    /// The new name of a `rename`.
    Path target;
};

/// Stands between this thread and the kernel for as long as it lives. The handlers' own calls pass straight through.
class Interception {
public:
    /// Returns the error to fail the call with, or 0 to let it happen.
    using Before = std::function<int(const SystemCall&)>;
    /// Hears of each call that has succeeded.
    using After = std::function<void(const SystemCall&)>;

    explicit Interception(Before before, After after = {});
    Interception(const Interception&) = delete;
    Interception& operator=(const Interception&) = delete;
    ~Interception();

    const Before before;
    const After after;
};

} // namespace velmora::test
