#pragma once

#include <QtGlobal>

/// The random numbers of the draws. They are not fit for secrets.
namespace tarvello::Random {

/// A uniformly random number in [0, 1).
double unit();

/// Makes the numbers that follow repeatable.
void seed(quint32 value);

} // namespace tarvello::Random
