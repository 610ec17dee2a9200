// Block scoping and shadowing across blocks, catch clauses and loops; per-iteration
// bindings of let in for loops captured by closures; the temporal dead zone.
var x = "outer";
{
  let x = "block";
  {
    const x = "inner block";
    console.log(x);
  }
  console.log(x);
}
console.log(x);

function shadows(x) {
  var out = [x];
  {
    let x = "let in block";
    out.push(x);
    for (let x = 0; x < 1; x++) out.push("loop " + x);
    out.push(x);
  }
  try {
    throw "thrown";
  } catch (x) {
    out.push("catch " + x);
    x = "assigned in catch";
    out.push(x);
  }
  out.push(x);
  return out.join(" | ");
}
console.log(shadows("param"));

// let in a for loop: a new binding per iteration, seen by closures, including updates
// made in the body and in the update expression.
var fns = [];
for (let i = 0; i < 4; i++) {
  fns.push(() => i);
  i++;
}
console.log(fns.map((f) => f()).join(","));
var fns2 = [];
for (let i = 0, j = 10; i < 3; i++, j--) {
  fns2.push(function () {
    return i + ":" + j;
  });
}
console.log(fns2.map((f) => f()).join(","));
var fns3 = [];
for (var v = 0; v < 3; v++) {
  let copy = v;
  fns3.push(() => copy + "/" + v);
}
console.log(fns3.map((f) => f()).join(","));
var fns4 = [];
for (const key in { a: 1, b: 2 }) fns4.push(() => key);
for (const item of ["x", "y"]) fns4.push(() => item);
for (let [p, q] of [[1, 2], [3, 4]]) fns4.push(() => p + q);
console.log(fns4.map((f) => f()).join(","));
// The closure in the loop head's initializer sees the first iteration's copy.
var getters = [];
for (let i = 0, get0 = () => i; i < 2; i++) getters.push(get0, () => i);
console.log(getters.map((f) => f()).join(","));

// The temporal dead zone, typeof on an uninitialised binding, and const assignment.
function tdz() {
  var results = [];
  try {
    results.push(typeof later);
  } catch (e) {
    results.push("typeof threw " + (e instanceof ReferenceError));
  }
  let later = 1;
  results.push(typeof undeclaredAnywhere);
  try {
    (function () {
      inner;
    })();
    let inner;
  } catch (e) {
    results.push("not reached: " + e.constructor.name);
  }
  try {
    const fixed = 1;
    fixed = 2;
  } catch (e) {
    results.push("const " + (e instanceof TypeError));
  }
  try {
    let self = self + 1;
  } catch (e) {
    results.push("self reference " + (e instanceof ReferenceError));
  }
  return results.join(", ");
}
console.log(tdz());

// Function declarations in blocks (sloppy mode), and class declarations in blocks.
function blockFunctions(flag) {
  var out = [];
  if (flag) {
    function chosen() {
      return "first";
    }
  } else {
    function chosen() {
      return "second";
    }
  }
  out.push(chosen());
  {
    class Local {
      static who() {
        return "block class";
      }
    }
    out.push(Local.who());
  }
  out.push(typeof Local);
  return out.join(",");
}
console.log(blockFunctions(true), blockFunctions(false));

// Catch parameters shadow, and a catch without a binding.
var err = "outer err";
try {
  throw new Error("inner");
} catch (err) {
  console.log(err.message, typeof err);
  {
    let err = "block in catch";
    console.log(err);
  }
}
console.log(err);
try {
  JSON.parse("{bad");
} catch {
  console.log("optional catch binding");
}

// Same names reused in sibling functions and blocks, and deep shadowing chains.
function siblings() {
  function one() {
    var value = 1;
    return value;
  }
  function two() {
    var value = 2;
    {
      let value = 20;
      if (value) {
        let value = 200;
        return value + one();
      }
    }
    return value;
  }
  return one() + two();
}
console.log(siblings());
var level = 0;
function chain() {
  var level = 1;
  return (function () {
    var level = 2;
    return (() => {
      let level = 3;
      return [level, typeof level].join(":");
    })();
  })();
}
console.log(chain(), level);

// Loop variables declared with var leak to the function; let ones do not.
function leaks() {
  for (var a = 0; a < 2; a++) {}
  for (let b = 0; b < 2; b++) {}
  return a + " " + typeof b;
}
console.log(leaks());
