// A class static block is a var scope of its own: the top-level `var a` must not be merged
// into the block's `var` (the assignment outside would then throw in strict code).
"use strict";
var a = 0;
class C {
  static {
    var bb = 0;
  }
}
print(a);
