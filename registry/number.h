#pragma once
// The shared decimal-number shortener.

#include <span>

namespace registry {

/// Rewrites the decimal number in `num` (optional sign, digits with at most one ".", optional
/// exponent) as the shortest text with the same value, rounded half up to `prec` significant
/// digits when `prec` > 0. Works in place: the result is a prefix of `num`, never longer, and
/// the bytes of `num` are overwritten. Text it cannot handle (shorter than 2 bytes, an
/// exponent without digits or out of the int64 range) comes back unchanged.
std::span<char> Number(std::span<char> num, int prec);

} // namespace registry
