// Spread and rest in calls, arrays and objects; custom iterables and well-known
// symbols; proxies and Reflect that observe property names; JSON with replacers.
function collect() {
  return Array.prototype.slice.call(arguments);
}
var arr = [1, 2, 3];
console.log(JSON.stringify(collect(...arr)), JSON.stringify(collect(0, ...arr, 4, ...[5, 6])), JSON.stringify(collect(...[])), JSON.stringify(collect(..."hi")));
console.log(JSON.stringify([...arr, ...arr]), JSON.stringify([..."ab", ...new Set([1, 1, 2])]), JSON.stringify([...[, 1]]), Math.max(...arr), [...new Map([[1, 2]]).keys()]);
var holes = [, "b", , "d"];
console.log(JSON.stringify([...holes]), 0 in [...holes], 0 in holes, holes.length);

var base = { a: 1, b: 2, nested: { deep: true } };
var copy = { ...base, b: "override", c: 3 };
var spreadFirstWins = { b: "first", ...base };
var spreadOfNonObjects = { ...null, ...undefined, ...1, ..."xy", ...[9] };
console.log(JSON.stringify(copy), JSON.stringify(spreadFirstWins), JSON.stringify(spreadOfNonObjects), copy.nested === base.nested);

// Object spread invokes getters once and defines plain data properties.
var reads = 0;
var withGetter = {
  get g() {
    reads++;
    return "got";
  },
};
var spreadGetter = { ...withGetter };
console.log(reads, typeof Object.getOwnPropertyDescriptor(spreadGetter, "g").get, spreadGetter.g);

// Object rest skips keys already named and copies own enumerable ones only.
var source = Object.create({ inherited: 1 });
source.x = 1;
source.y = 2;
source.z = 3;
Object.defineProperty(source, "hidden", { value: 4, enumerable: false });
var { x, ...restOfSource } = source;
console.log(x, JSON.stringify(restOfSource), "inherited" in restOfSource);

// Custom iterables, the iterator protocol, and Symbol.toPrimitive / toStringTag.
class Range {
  constructor(from, to) {
    this.from = from;
    this.to = to;
  }
  [Symbol.iterator]() {
    var cur = this.from, to = this.to;
    return {
      next: () => (cur <= to ? { value: cur++, done: false } : { value: undefined, done: true }),
      [Symbol.iterator]() {
        return this;
      },
    };
  }
  get [Symbol.toStringTag]() {
    return "Range";
  }
  [Symbol.toPrimitive](hint) {
    return hint === "number" ? this.to - this.from : `${this.from}..${this.to}`;
  }
}
var r = new Range(1, 5);
console.log([...r].join(), Array.from(r, (v) => v * v).join(), Object.prototype.toString.call(r), +r, `${r}`, r + "");
var [first, , third, ...others] = r;
console.log(first, third, others.join());
var sym = Symbol("described");
var symObj = { [sym]: "symbol keyed", regular: 1 };
console.log(sym.toString(), sym.description, Object.keys(symObj).length, symObj[sym], Symbol.for("a") === Symbol.for("a"), Symbol("a") === Symbol("a"));

// Proxies record which property names a program asks for.
var accessLog = [];
var proxied = new Proxy(
  { real: 1 },
  {
    get(target, prop, receiver) {
      accessLog.push("get " + String(prop));
      return Reflect.get(target, prop, receiver);
    },
    set(target, prop, value) {
      accessLog.push("set " + String(prop) + "=" + value);
      target[prop] = value;
      return true;
    },
    has(target, prop) {
      accessLog.push("has " + String(prop));
      return prop in target;
    },
    deleteProperty(target, prop) {
      accessLog.push("delete " + String(prop));
      return delete target[prop];
    },
    ownKeys(target) {
      accessLog.push("ownKeys");
      return Reflect.ownKeys(target);
    },
  }
);
proxied.real;
proxied["computed" + 1];
proxied.newProp = 5;
"real" in proxied;
delete proxied.real;
Object.keys(proxied);
proxied[10] = "ten";
proxied["10"];
console.log(accessLog.join("; "));
console.log(Reflect.ownKeys({ b: 1, a: 2, 1: 3, [Symbol.iterator]: 4 }).map(String).join(","), Reflect.has({ x: 1 }, "x"), Reflect.apply(Math.max, null, [1, 3, 2]));

// JSON: replacer functions and arrays, toJSON, indentation and property order.
var data = { b: 1, a: [1, { c: undefined, d: null }], date: { toJSON: () => "custom" }, fn: function () {}, nan: NaN, neg: -0, inf: -Infinity };
console.log(JSON.stringify(data));
console.log(JSON.stringify(data, ["a", "b", "d"]));
console.log(JSON.stringify(data, function (k, v) {
  return typeof v === "number" ? v * 10 : v;
}, 2));
console.log(JSON.stringify(JSON.parse('{"x":[1,2,{"y":"z"}],"u":"\\u00e9"}', function (k, v) {
  return k === "y" ? v.toUpperCase() : v;
})));

// Maps and Sets keep insertion order; WeakMap works with object keys.
var map = new Map();
map.set("z", 1).set("a", 2).set(1, "one").set("z", "updated");
map.delete("a");
map.set("a", "readded");
var set = new Set(["c", "a", "b", "a"]);
var wm = new WeakMap();
var keyObj = {};
wm.set(keyObj, "weak value");
console.log([...map].map((e) => e.join(":")).join(","), [...set].join(""), wm.get(keyObj), wm.has({}), map.size, set.has("b"));
