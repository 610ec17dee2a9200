// Dropping unused parameters must not change what a caller can see: `length` counts the
// parameters before the first default, and in sloppy code a list without defaults or
// patterns ties the arguments object to the parameters.
function handler(err, req, res, next) {
  return err;
}
function withDefault(a, b = 1, c) {
  return a;
}
const arrow = (x, y) => x;
class Methods {
  method(a, b) {
    return a;
  }
  static other(a, b = 2) {
    return a;
  }
}
console.log(handler.length, withDefault.length, arrow.length, Methods.prototype.method.length, Methods.other.length);

// Express tells error handlers by their four parameters.
function dispatch(fn) {
  return fn.length === 4 ? "error handler" : "handler";
}
console.log(dispatch(handler), dispatch(function (req, res, next) {}));

function mapped(a, b = 0) {
  arguments[0] = 2;
  return a;
}
function mappedPattern([a], b = 0) {
  arguments[0] = [9];
  return a;
}
function viaArrow(a, b = 0) {
  return (() => { arguments[0] = 2; return a; })();
}
console.log(mapped(1), mappedPattern([1]), viaArrow(1));
