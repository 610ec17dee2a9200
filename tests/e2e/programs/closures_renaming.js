// Closures over variables that a minifier renames, next to globals and implicit globals
// with short names that renamed locals must not capture.
var e = "global e", t = "global t", n = "global n", a = "global a", i = "global i", r = "global r";
function readGlobals(first, second) {
  var local = first + second;
  var other = local * 2;
  return [local, other, e, t, n, a, i, r].join("|");
}
console.log(readGlobals(1, 2));

function makeCounter(startValue, stepSize) {
  var current = startValue;
  var history = [];
  function record(label) {
    history.push(label + ":" + current);
  }
  return {
    next: function () {
      current += stepSize;
      record("next");
      return current;
    },
    reset: function (value) {
      var previous = current;
      current = value === undefined ? startValue : value;
      record("reset");
      return previous;
    },
    history: function () {
      return history.join(",") + " / " + e;
    },
  };
}
var c1 = makeCounter(0, 1);
var c2 = makeCounter(100, -10);
c1.next();
c1.next();
c2.next();
c1.reset();
c2.reset(5);
c2.next();
console.log(c1.history(), "||", c2.history());

// Closures in loops with var: one shared binding; with an IIFE: one binding each.
var fns = [];
for (var k = 0; k < 3; k++) {
  fns.push(function () {
    return k;
  });
  (function (captured) {
    fns.push(function () {
      return "iife" + captured;
    });
  })(k);
}
console.log(fns.map(function (f) { return f(); }).join(","));

// Implicit globals created in sloppy functions are visible outside under their names.
function createsGlobals() {
  implicitGlobal = "made inside";
  var notGlobal = "local";
  (function () {
    anotherImplicit = notGlobal + " captured";
  })();
}
createsGlobals();
console.log(implicitGlobal, anotherImplicit, typeof notGlobal, globalThis.implicitGlobal);

// Deeply nested functions reading variables from every level, with shadowing.
function level1(p1) {
  var v1 = "v1:" + p1;
  var shared = "shared1";
  return function level2(p2) {
    var v2 = "v2:" + p2;
    return function level3(p3) {
      var shared = "shared3";
      var v3 = "v3:" + p3;
      return function level4() {
        return [v1, v2, v3, shared, p1, p2, p3, e].join(" ");
      };
    };
  };
}
console.log(level1("a")("b")("c")());

// A named function expression's own name is visible only inside it.
var factorial = function fact(x) {
  return x <= 1 ? 1 : x * fact(x - 1);
};
console.log(factorial(6), typeof fact);
var fib = function self(x) {
  self = null; // assigning to the name of a named function expression does nothing
  return x < 2 ? x : fib(x - 1) + fib(x - 2);
};
console.log(fib(12));

// Variables referenced through closures after the outer function returned, and updated.
function bank() {
  var balance = 0;
  var log = [];
  function deposit(amount) {
    balance += amount;
    log.push("+" + amount);
    return api;
  }
  function withdraw(amount) {
    if (amount > balance) {
      log.push("refused " + amount);
      return api;
    }
    balance -= amount;
    log.push("-" + amount);
    return api;
  }
  var api = {
    deposit: deposit,
    withdraw: withdraw,
    get balance() {
      return balance;
    },
    statement: () => log.join(" "),
  };
  return api;
}
var acct = bank().deposit(50).withdraw(20).withdraw(100).deposit(5);
console.log(acct.balance, acct.statement());

// Memoization with a closure over a Map, and currying.
function memo(fn) {
  var cache = new Map();
  var hits = 0;
  function wrapped(x) {
    if (cache.has(x)) {
      hits++;
      return cache.get(x);
    }
    var value = fn(x);
    cache.set(x, value);
    return value;
  }
  wrapped.hits = function () {
    return hits;
  };
  return wrapped;
}
var slowSquare = memo(function (x) {
  return x * x;
});
console.log(slowSquare(4), slowSquare(4), slowSquare(5), slowSquare.hits());
var curry = (f) => (x) => (y) => (z) => f(x, y, z);
console.log(curry((x, y, z) => x + y * z)(1)(2)(3));

// Function declarations are hoisted, and a local var hides a global of the same name.
function hoisting() {
  var before = typeof later;
  var result = later();
  function later() {
    return "hoisted";
  }
  var e = "local e";
  return [before, result, e].join(",");
}
console.log(hoisting(), e);

// Parameters shadowing globals, and arguments named like globals.
function shadowParams(e, t) {
  return e + "/" + t + "/" + n;
}
console.log(shadowParams("p1", "p2"));

// Many locals in one function so that renamed names go past one letter.
function manyLocals() {
  var v0 = 0, v1 = 1, v2 = 2, v3 = 3, v4 = 4, v5 = 5, v6 = 6, v7 = 7, v8 = 8, v9 = 9;
  var w0 = 10, w1 = 11, w2 = 12, w3 = 13, w4 = 14, w5 = 15, w6 = 16, w7 = 17, w8 = 18, w9 = 19;
  var x0 = 20, x1 = 21, x2 = 22, x3 = 23, x4 = 24, x5 = 25, x6 = 26, x7 = 27, x8 = 28, x9 = 29;
  var y0 = 30, y1 = 31, y2 = 32, y3 = 33, y4 = 34, y5 = 35, y6 = 36, y7 = 37, y8 = 38, y9 = 39;
  var z0 = 40, z1 = 41, z2 = 42, z3 = 43, z4 = 44, z5 = 45, z6 = 46, z7 = 47, z8 = 48, z9 = 49;
  var u0 = 50, u1 = 51, u2 = 52, u3 = 53, u4 = 54, u5 = 55, u6 = 56, u7 = 57, u8 = 58, u9 = 59;
  var q0 = 60, q1 = 61, q2 = 62, q3 = 63, q4 = 64, q5 = 65, q6 = 66, q7 = 67, q8 = 68, q9 = 69;
  var sum = v0 + v1 + v2 + v3 + v4 + v5 + v6 + v7 + v8 + v9;
  sum += w0 + w1 + w2 + w3 + w4 + w5 + w6 + w7 + w8 + w9;
  sum += x0 + x1 + x2 + x3 + x4 + x5 + x6 + x7 + x8 + x9;
  sum += y0 + y1 + y2 + y3 + y4 + y5 + y6 + y7 + y8 + y9;
  sum += z0 + z1 + z2 + z3 + z4 + z5 + z6 + z7 + z8 + z9;
  sum += u0 + u1 + u2 + u3 + u4 + u5 + u6 + u7 + u8 + u9;
  sum += q0 + q1 + q2 + q3 + q4 + q5 + q6 + q7 + q8 + q9;
  var inner = function () {
    return [v0, w9, x5, y1, z3, u7, q9, e, t, n].join(",");
  };
  return sum + " " + inner();
}
console.log(manyLocals());
