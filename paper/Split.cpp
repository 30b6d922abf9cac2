/*
 * Gives each entry its share rounded down, then hands out the lots left over one at a time.
 */
#include "paper/Split.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace paper {

std::vector<long long> splitByWeight(long long total, const std::vector<double>& weights) {
    const long double weightSum = std::accumulate(weights.begin(), weights.end(), 0.0L);
    if (total < 0 || weightSum <= 0) {
        return {};
    }
    std::vector<long long> volumes;
    std::vector<long double> remainders;
    for (const long double weight : weights) {
        // Dividing last keeps equal remainders equal.
        remainders.push_back(std::fmod(total * weight, weightSum));
        volumes.push_back(std::llround((total * weight - remainders.back()) / weightSum));
    }
    // For 5 lots on weights 1, 1, 1 each entry gets 1 with remainder 2, and the 2 lots left go to
    // the first two: 2, 2, 1. A served remainder drops to -1, below any real one.
    for (long long left = total - std::accumulate(volumes.begin(), volumes.end(), 0LL); left > 0; --left) {
        const auto largest = std::max_element(remainders.begin(), remainders.end());
        ++volumes[largest - remainders.begin()];
        *largest = -1;
    }
    return volumes;
}

}  // namespace paper
