#pragma once

#include <QByteArray>

namespace velmora::test {

/// Sets an environment variable until the end of the scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value) : name_(name) { qputenv(name, value); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() { wasSet_ ? qputenv(name_, previous_) : qunsetenv(name_); }

private:
    const char* name_;
    bool wasSet_ = qEnvironmentVariableIsSet(name_);
    QByteArray previous_ = qgetenv(name_);
};

} // namespace velmora::test
