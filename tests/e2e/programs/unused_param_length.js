// Function.prototype.length counts parameters even when the body never uses them.
function unusedParams(a, b, c) {
  return arguments.length;
}
var unusedArrow = (x, y) => 0;
class WithUnused {
  method(a, b) {
    return a;
  }
}
console.log(unusedParams.length, unusedParams(1), unusedArrow.length, WithUnused.prototype.method.length);
