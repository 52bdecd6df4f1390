// The checked calls' results read in tests: the error of a failure, the
// value of a success, each a test failure when the other came.
#pragma once

#include <gtest/gtest.h>

#include "lunisol/lunisol.hpp"

namespace test_support {

template <typename T>
lunisol::Error error_of(const lunisol::Result<T>& result) {
    // A code no call gives, for a call that succeeded.
    return result.ok() ? lunisol::Error{static_cast<lunisol::ErrorCode>(0xff), "<no error: the call succeeded>"}
                       : result.error();
}

template <typename T>
const T& value_of(const lunisol::Result<T>& result) {
    if (!result.ok()) ADD_FAILURE() << "failed: " << result.error().reason;
    static const T none{};
    return result.ok() ? result.value() : none;
}

}  // namespace test_support
