// The body's `let b` covers the whole body: `a = b` reads it in its dead zone and throws.
// Because a parameter default reads the outer `b`, the body's read was bound to the outer
// variable as well.
var b = 1;
function f(c = b) {
  let a = b;
  let b = 2;
  return a;
}
try {
  print(f());
} catch (e) {
  print(e);
}
