#pragma once

#include "harness/screens/ListDriver.h"
#include "support/Testing.h"

/// The screen drivers as the tests use them, with the input modes as parameters of a suite.
namespace tarvello {

inline constexpr QSize PHONE_SIZE(400, 800);
inline constexpr QSize TABLET_SIZE(1280, 800);

inline std::ostream& operator<<(std::ostream& out, InputMode mode)
{
    return out << (mode == InputMode::Mouse ? "Mouse" : "Touch");
}

/// Runs a `TEST_P` suite, whose parameter is an `InputMode`, once by mouse and once by touch.
#define BY_MOUSE_AND_TOUCH(suite)                                                                                      \
    INSTANTIATE_TEST_SUITE_P(, suite, testing::Values(InputMode::Mouse, InputMode::Touch),                             \
                             testing::PrintToStringParamName())

} // namespace tarvello
