// In strict code a function declared in a block belongs to the block: the `if` test still
// calls the outer `f`, which renaming must not point at the inner one.
"use strict";
const f = () => 1;
(() => {
  if (f()) {
    function f() {}
  }
  print("ran");
})();
