// A function declared in a class static block is local to the block: it does not collide
// with an outer `const` of the same name.
const f = 1;
class C {
  static {
    function f() {}
  }
}
print(f);
