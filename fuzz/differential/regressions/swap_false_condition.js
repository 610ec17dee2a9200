// Minifying again made it longer: `if(false)` is written `if(!1)`, which only the second pass
// read as a negation and swapped; now the first pass judges the condition as written.
"use strict";
if (false) {
  try {} catch (e118) {} finally {}
} else {
  let v104 = (0 || 0) & (undefined);
}
