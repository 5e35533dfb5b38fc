#pragma once

#include "platform/error.h"

#include <QString>

#include <optional>
#include <type_traits>

namespace velmora {

/// What a worker hands back: a result, or the sentence that says why there is none.
template <class T>
struct Outcome {
    std::optional<T> result;
    QString failure;
};

template <class Work>
Outcome<std::invoke_result_t<Work>> outcomeOf(Work work) {
    try {
        return {.result = work()};
    } catch (const std::exception& error) {
        return {.failure = errorText(error)};
    }
}

} // namespace velmora
