#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

namespace utils {

// Narrowing that never wraps: a value beyond the int range gives the nearest int.
inline int saturateToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The same, cutting a fraction towards zero. NaN gives 0.
inline int saturateToInt(double value) {
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

}  // namespace utils
