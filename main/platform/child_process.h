#pragma once

#include "platform/dates.h"
#include "platform/descriptor.h"
#include "platform/path.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// A running program, served by the thread that started it: its pipes move only while that thread is in one of the
/// waits. It is never run through a shell, inherits no descriptor, and outlives neither this object nor this process.
class ChildProcess {
public:
    using Reader = std::function<void(std::string_view chunk)>;

    /// A stream that is given no content or reader is the null device.
    struct Streams {
        /// The child may close its input without reading it all.
        std::optional<std::string> input;
        Reader output;
        Reader errors;
    };

    /// Throws `SystemError` if the program cannot be started.
    ChildProcess(const Path& program, const std::vector<std::string>& arguments, Streams streams);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    /// Whether the child ended within `limit`.
    bool waitForExit(Seconds limit);

    /// Whether its output and errors reached their end within `limit`. A grandchild may hold them open.
    bool waitForStreams(Seconds limit);

    /// Asks the child and its descendants to terminate, and kills them if the child is still there after `grace`.
    void stop(Seconds grace);

    /// Whether it has ended by itself with status 0.
    bool succeeded() const { return succeeded_; }

private:
    bool serveUntil(Seconds limit, const std::function<bool()>& done);
    void feedInput();
    void noteExit();

    Path program_;
    Streams streams_;
    size_t fed_ = 0;
    Descriptor input_;
    Descriptor output_;
    Descriptor errors_;
    /// Readable once the child has ended; closed when that has been noted.
    Descriptor exit_;
    int id_ = 0;
    bool succeeded_ = false;
};

} // namespace velmora
