#pragma once

#include "platform/error.h"
#include "support/sandbox.h"
#include "support/waiting.h"

#include <QString>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// What every test includes.

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace velmora::test {

/// The sentence of the error that `action` throws, or "(nothing thrown)".
template <class Action>
std::string thrownBy(Action action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(nothing thrown)";
}

/// Runs the tests, each starting from the default settings and an empty support folder.
int runTests(int argc, char** argv);

} // namespace velmora::test
