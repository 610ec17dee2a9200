#pragma once
// The check of the minify fuzz target, shared with the test that replays its regressions.

#include <string>
#include <string_view>

namespace yasuofuzz {

/// What is wrong with minifying `input`, as text; empty when nothing is. An input the
/// minifier rejects is fine. Otherwise its output must be accepted again, and (unless
/// `allowGrowth`) the second output must be no longer than the first.
std::string CheckMinify(std::string_view input, bool allowGrowth);

} // namespace yasuofuzz
