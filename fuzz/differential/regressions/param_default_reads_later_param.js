// A default that names a later parameter reads that parameter (in its dead zone, so it
// throws), not the outer variable of the same name; dropping the unused trailing parameter
// or resolving the name outward changes that.
var b = 1;
function f(a = b, b) {
  return a;
}
try {
  print(f());
} catch (e) {
  print(e);
}
