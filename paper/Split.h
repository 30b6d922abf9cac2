#pragma once

#include <vector>

namespace paper {

// `total` in whole lots by weight, the largest remainders first (the earlier entry among equals), adding up to `total`.
// No weight may be negative. Empty when the total is negative or no weight is positive.
std::vector<long long> splitByWeight(long long total, const std::vector<double>& weights);

}  // namespace paper
