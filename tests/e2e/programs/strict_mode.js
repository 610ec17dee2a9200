#!/usr/bin/env node
/*! A license comment that a minifier may keep. */
"use strict";
// A whole-file strict program with a hashbang line: the directive must stay first.
function whatIsThis() {
  return this;
}
function mappedArgs(a) {
  a = "param";
  return arguments[0];
}
var results = [typeof whatIsThis(), mappedArgs("argument")];
try {
  undeclaredInStrict = 1;
} catch (e) {
  results.push("assign undeclared: " + e.constructor.name);
}
try {
  Object.freeze({ x: 1 }).x = 2;
} catch (e) {
  results.push("frozen write: " + e.constructor.name);
}
try {
  delete Object.prototype;
} catch (e) {
  results.push("delete non-configurable: " + e.constructor.name);
}
try {
  (function () {
    return arguments.callee;
  })();
} catch (e) {
  results.push("callee: " + e.constructor.name);
}
try {
  undefined = 1;
} catch (e) {
  results.push("assign undefined: " + e.constructor.name);
}
console.log(results.join("\n"));

// Functions defined in strict code are strict; a nested "use strict" changes nothing.
var nested = function () {
  return (function () {
    return this === undefined;
  })();
};
var arrowThis = () => this === module.exports;
console.log(nested(), arrowThis(), (function () { "use strict"; return typeof this; }).call(1));

// Block-level functions are block scoped in strict code.
{
  function blockScoped() {
    return "inside";
  }
  console.log(blockScoped());
}
console.log(typeof blockScoped);

// Strict code still allows these identifiers and forms.
var eval2 = "eval2", argumentsLike = "argumentsLike";
var obj = { let: 1, static: 2, yield: 3, implements: 4, package: 5, interface: 6 };
console.log(eval2, argumentsLike, JSON.stringify(obj), obj.let + obj.static);
class InStrict {
  static check() {
    return typeof this;
  }
}
console.log(InStrict.check.call(undefined));
