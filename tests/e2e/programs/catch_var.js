// `var e` inside `catch (e)` declares a function-level e, but its initializer assigns the
// catch parameter: the function-level e stays untouched.
function shadows(x) {
  var out = [x];
  try {
    throw "thrown";
  } catch (x) {
    out.push("catch " + x);
    var x = "var in catch assigns the catch parameter";
    out.push(x);
  }
  out.push(x);
  return out.join(" | ");
}
console.log(shadows("param"));
function hoisted() {
  var seen = typeof e;
  try {
    throw 1;
  } catch (e) {
    var e = 2;
  }
  return seen + " " + e;
}
console.log(hoisted());
