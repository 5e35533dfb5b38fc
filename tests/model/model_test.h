#pragma once

#include "ingest/prefs.h"
#include "platform/descriptor.h"
#include "support/model/model_fixture.h"
#include "support/testing.h"

#include <ostream>

namespace velmora {

inline void PrintTo(JobStatus status, std::ostream* out) {
    *out << label(status).toStdString();
}

inline void PrintTo(const CardCheck& check, std::ostream* out) {
    *out << check.missing << " of " << check.total << " missing: " << check.missingIDs.values().join(' ').toStdString();
}

} // namespace velmora

namespace velmora::test {

class ModelTest : public testing::Test, public ModelFixture {
protected:
    /// Empty if there is none.
    std::string errorLine() const { return model->error->value_or(QString()).toStdString(); }
    std::vector<JobStatus> statuses() const;
};

/// Holds up whoever opens a file, so that a test can act while a worker is at a known point.
class Gate {
public:
    explicit Gate(const Path& file);

    /// Runs the event loop until somebody waits at the gate.
    [[nodiscard]] bool reached() const;
    void open() { lease_ = Descriptor(); }

private:
    Descriptor lease_;
};

/// While it lives, a folder stands in the file's place and every save of it fails.
class Unwritable {
public:
    explicit Unwritable(Path file);
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;
    ~Unwritable();

private:
    const Path file_;
    const Path aside_ = file_.native() + ".aside";
};

} // namespace velmora::test
