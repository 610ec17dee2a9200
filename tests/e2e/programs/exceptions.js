// Exceptions: try/catch/finally ordering, finally overriding completion, optional catch
// bindings, rethrowing, custom error classes, and finally with break and continue.
var log = [];
function order(kind) {
  log = [];
  try {
    log.push("try");
    if (kind === "throw") throw new Error("boom");
    if (kind === "return") return "returned from try";
    log.push("try end");
  } catch (e) {
    log.push("catch " + e.message);
    return "returned from catch";
  } finally {
    log.push("finally");
  }
  return "returned after";
}
console.log(order("normal"), log.join(","));
console.log(order("throw"), log.join(","));
console.log(order("return"), log.join(","));

function finallyOverrides() {
  try {
    return "try value";
  } finally {
    return "finally value";
  }
}
function finallySwallows() {
  try {
    throw new Error("lost");
  } finally {
    return "swallowed";
  }
}
function finallyRunsOnce() {
  var count = 0;
  try {
    try {
      throw "inner";
    } finally {
      count++;
    }
  } catch (e) {
    count += 10;
  } finally {
    count += 100;
  }
  return count;
}
function returnValueCaptured() {
  var x = "before";
  try {
    return x;
  } finally {
    x = "changed in finally";
  }
}
console.log(finallyOverrides(), finallySwallows(), finallyRunsOnce(), returnValueCaptured());

// break and continue through finally blocks.
var trail = [];
for (var i = 0; i < 4; i++) {
  try {
    if (i === 1) continue;
    if (i === 3) break;
    trail.push("body" + i);
  } finally {
    trail.push("finally" + i);
  }
}
outer: for (var j = 0; j < 2; j++) {
  try {
    for (var k = 0; k < 3; k++) {
      try {
        if (k === 1) continue outer;
      } finally {
        trail.push("inner" + j + k);
      }
    }
  } finally {
    trail.push("outer" + j);
  }
}
console.log(trail.join(" "));

// Custom errors, instanceof, names, causes, and rethrow.
class ValidationError extends Error {
  constructor(field, message) {
    super(message, { cause: field });
    this.name = "ValidationError";
    this.field = field;
  }
}
class RequiredError extends ValidationError {
  constructor(field) {
    super(field, field + " is required");
    this.name = "RequiredError";
  }
}
function validate(user) {
  if (!user.name) throw new RequiredError("name");
  if (user.age < 0) throw new ValidationError("age", "age must be positive");
  return "valid";
}
[{ name: "a", age: 1 }, {}, { name: "b", age: -1 }].forEach(function (u) {
  try {
    console.log(validate(u));
  } catch (err) {
    console.log(err.name, err.message, err.field, err.cause, err instanceof RequiredError, err instanceof ValidationError, err instanceof Error, String(err));
  }
});
function rethrows() {
  try {
    null.prop;
  } catch (e) {
    if (e instanceof TypeError) {
      throw new RangeError("converted", { cause: e });
    }
  }
}
try {
  rethrows();
} catch (e) {
  console.log(e.name, e.message, e.cause instanceof TypeError);
}

// Throwing non-errors, nested catches with the same name, and optional catch binding.
var thrown = [1, "string", null, undefined, { obj: true }, [1, 2]];
var caughtTypes = thrown.map(function (v) {
  try {
    throw v;
  } catch (e) {
    return e === v ? typeof e : "different";
  }
});
console.log(caughtTypes.join(","));
try {
  try {
    throw "first";
  } catch (e) {
    try {
      throw "second";
    } catch (e) {
      console.log("inner catch:", e);
    }
    console.log("outer catch still:", e);
  }
} catch {
  console.log("never");
}
var ok = false;
try {
  undefinedFunctionCall();
} catch {
  ok = true;
}
console.log("optional binding caught:", ok);

// Error types from the engine, checked by type only.
var checks = [
  function () { return undefinedVariable; },
  function () { return null.x; },
  function () { return (1).toFixed(200); },
  function () { return decodeURIComponent("%"); },
  function () { return new Array(-1); },
  function () { "use strict"; undeclaredStrict = 1; },
  function () { return Symbol() + ""; },
  function () { return JSON.parse("{"); },
];
console.log(checks.map(function (fn) {
  try {
    fn();
    return "no error";
  } catch (e) {
    return e.constructor.name;
  }
}).join(","));

// Errors in getters, in generators, and in promise chains.
var getterObj = {
  get bad() {
    throw new Error("getter threw");
  },
};
try {
  getterObj.bad;
} catch (e) {
  console.log(e.message);
}
function* gen() {
  try {
    yield 1;
  } catch (e) {
    yield "generator caught " + e;
  }
}
var g = gen();
g.next();
console.log(g.throw("x").value);
Promise.reject(new Error("rejected"))
  .catch(function (e) {
    return "handled " + e.message;
  })
  .then(function (v) {
    console.log(v);
    throw new TypeError("in then");
  })
  .catch(function (e) {
    console.log("second catch", e.name);
  })
  .finally(function () {
    console.log("promise finally");
  });
