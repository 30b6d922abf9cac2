#pragma once

#include <cmath>

#include "host/data/Data.h"

namespace KD {

constexpr double kTolerance = 1e-5;

inline bool isZeroDouble(const double& value) {
    return std::abs(value) <= kTolerance;
}

inline bool isPositiveDouble(const double& value) {
    return value > kTolerance;
}

inline bool isEqualDouble(const double& a, const double& b) {
    return isZeroDouble(a - b);
}

// The test for a value that is not set.
inline bool isMaxDouble(double value) {
    return isEqualDouble(value, qzservice::kUnsetDouble);
}

inline bool isInvalidDouble(double value) {
    return value == qzservice::kUnsetDouble;
}

// The nearest whole number, halves upwards. It stays a double, so that no count of ticks can overflow.
inline double roundToInt(const double& value) {
    return std::floor(value + 0.5);
}

}  // namespace KD
