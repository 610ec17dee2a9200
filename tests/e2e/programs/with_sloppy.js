// Sloppy-mode only code: `with`, `let`, `yield`, `await`, `static` and friends used as
// identifiers, octal escapes in strings, assignments to undeclared names, and delete.
var scopeObj = { a: "from object", b: 2 };
var a = "global a", c = "global c";
with (scopeObj) {
  console.log(a, b, c);
  a = "assigned through with";
  c = "assigned global c";
  var declaredInWith = b * 10;
}
console.log(scopeObj.a, a, c, declaredInWith, scopeObj.declaredInWith);

// Inside a function that uses `with`, local names stay reachable by their spelling.
function withInFunction(obj) {
  var localValue = "local";
  var shadowed = "local shadowed";
  var results = [];
  with (obj) {
    results.push(localValue, shadowed, typeof missing);
    shadowed = "written";
    localValue = "local written";
  }
  results.push(localValue, shadowed, obj.shadowed);
  function nested() {
    var inner = "nested renamed";
    return inner + " " + localValue;
  }
  results.push(nested());
  return results.join(", ");
}
console.log(withInFunction({ shadowed: "from object" }));

// Functions created inside `with` see the object's properties when called later.
function makeReaders(obj) {
  var readers = [];
  with (obj) {
    readers.push(function () {
      return value;
    });
    readers.push(() => value * 2);
  }
  return readers;
}
var target = { value: 5 };
var readers = makeReaders(target);
target.value = 7;
console.log(readers[0](), readers[1]());

// Symbol.unscopables hides names from `with`.
var arrLike = [1, 2, 3];
var keys = "outer keys";
with (arrLike) {
  console.log(length, typeof keys, keys === "outer keys", typeof join);
}
// with on a proxy shows the order of lookups.
var lookups = [];
var proxy = new Proxy(
  { present: "p" },
  {
    has(t, k) {
      if (typeof k === "string") lookups.push(k);
      return k in t;
    },
  }
);
var notInProxy = "outside";
with (proxy) {
  present + notInProxy;
}
console.log(lookups.join(","));

// Words that are identifiers in sloppy code.
var let = "let as a variable";
var yield = "yield as a variable";
var static = "static", implements = "implements", package = "package", protected = "protected";
var async = function (x) {
  return "async called with " + x;
};
var of = [1, 2];
var get = "get", set = "set", target2 = "target", from = "from", as = "as";
console.log(let, yield, static, implements, package, protected);
console.log(async(1), async (2), get + set + target2 + from + as);
for (var x of of) console.log("of", x);
let
x2 = "let on its own line is a declaration here";
console.log(x2);
var lets = [let];
console.log(lets[0], (let), let.length);
function usesLet(let) {
  var await = "await as a variable inside a plain function";
  return [let + 1, await].join(" / ");
}
console.log(usesLet(41));

// Octal and other legacy escapes in strings.
console.log("\101\102\103", "\0", "\08", "\7", "\77", "\377".charCodeAt(0), "\1\12\123".length, "\8\9");

// Assigning to undeclared names creates globals; delete removes them but not vars.
undeclared = 1;
var declared = 2;
console.log(delete globalThis.undeclared, typeof undeclared, delete declared, declared);
var deleteTarget = { p: 1 };
console.log(delete deleteTarget.p, "p" in deleteTarget, delete deleteTarget.nothing, delete 5);

// Assignments to read-only globals fail silently in sloppy code.
undefined = "not assigned";
NaN = 1;
Infinity = 0;
console.log(undefined, NaN, Infinity);
function getThis() {
  return this;
}
console.log(getThis() === globalThis);
