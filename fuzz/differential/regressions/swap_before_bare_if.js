// Minifying again made it longer: the second pass swapped the branches of `if(!1)` (how
// `false` is written) and the new first branch, an `if` without `else`, needed braces.
if (false) switch (0) { case 0: {} } else if (0) try {} catch {}
