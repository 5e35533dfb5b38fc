#include "model_test.h"

#include <fcntl.h>

#include <csignal>

namespace velmora::test {

std::vector<JobStatus> ModelTest::statuses() const {
    std::vector<JobStatus> all;
    std::ranges::transform(*model->jobs, std::back_inserter(all), &ImportJob::status);
    return all;
}

// The kernel makes an `open` wait for the holder of a lease, and tells the holder by a signal: here a harmless one.
Gate::Gate(const Path& file) : lease_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (::fcntl(lease_.get(), F_SETSIG, SIGURG) != 0 || ::fcntl(lease_.get(), F_SETLEASE, F_WRLCK) != 0)
        throwSystemError("take a lease on", file);
}

bool Gate::reached() const {
    return waitUntil([this] { return ::fcntl(lease_.get(), F_GETLEASE) != F_WRLCK; });
}

Unwritable::Unwritable(Path file) : file_(std::move(file)) {
    if (pathExists(file_))
        std::filesystem::rename(file_, aside_);
    createFolders(file_);
}

Unwritable::~Unwritable() {
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
    std::filesystem::rename(aside_, file_, ignored);
}

} // namespace velmora::test
