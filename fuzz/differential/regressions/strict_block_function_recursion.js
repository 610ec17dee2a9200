// In strict code a function declared in a block shadows the outer one only in the block:
// the call before the block is a recursive call of the outer function.
"use strict";
let fuel = 297;
function f7() {
  if (--fuel < 0) return;
  f7();
  {
    function f7(...p12) {}
  }
}
print(f7());
print(fuel);
