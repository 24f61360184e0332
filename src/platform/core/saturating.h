#pragma once

#include <climits>
#include <cmath>

namespace gw {

/// Arithmetic on stored counts and balances, which may hold any int (a store edited by hand, a
/// counter run up for years): held at INT_MAX / INT_MIN instead of wrapping.
constexpr int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

constexpr int SaturatingSub(int a, int b) {
    const long long difference = static_cast<long long>(a) - b;
    return difference > INT_MAX ? INT_MAX : difference < INT_MIN ? INT_MIN : static_cast<int>(difference);
}

/// A stored float that must be a number: NaN and the infinities read as `fallback`.
inline float FiniteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace gw
