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
// Nested catch parameters of one name, a var without initializer, and a lexical neighbour.
function nested() {
  var r = [];
  try {
    throw 1;
  } catch (e) {
    try {
      throw 2;
    } catch (e) {
      var e = 3;
      r.push(e);
    }
    r.push(e);
    let q = 5;
    r.push(q);
  }
  r.push(typeof e, e);
  return r.join(",");
}
console.log(nested());
function keepsOuter() {
  var e = 7, seen;
  try {
    throw 1;
  } catch (e) {
    var e;
    seen = e;
  }
  return e + "," + seen;
}
console.log(keepsOuter());
