// `c?!0:y` became `!!c||y` even where `c` or `y` then needed parentheses: longer. The first
// pass only met branches such as `3?true:0` before they had become `!0`, so the second pass
// made its output longer.
"use strict";
let v3 = 1;
print((!(0 || 0)) ? (0) : (3 ? true : 0));
if ((`t`) ? (v3 ? true : v3) : v3) v3 = 0;
print(v3, (v3 || 1) ? (1 ? false : 0) : v3);
