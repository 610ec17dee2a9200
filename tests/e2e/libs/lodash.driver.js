// Prints a transcript of lodash's API for the end-to-end library check.
// Usage: node lodash.driver.js path/to/lodash.js
"use strict";
const _ = require(process.argv[2]);

function show(label, value) {
  let text;
  if (value === undefined) text = "undefined";
  else if (typeof value === "function") text = "function " + value.length;
  else if (value instanceof Map || value instanceof Set) text = value.constructor.name + JSON.stringify([...value]);
  else text = JSON.stringify(value, (k, v) => (v === undefined ? "<undefined>" : typeof v === "number" && !isFinite(v) ? String(v) : v));
  console.log(label + ": " + text);
}

show("VERSION", _.VERSION);

// Arrays.
show("chunk", _.chunk(["a", "b", "c", "d", "e"], 2));
show("compact", _.compact([0, 1, false, 2, "", 3, null, NaN, undefined]));
show("concat", _.concat([1], 2, [3], [[4]]));
show("difference", _.difference([2, 1, 5], [2, 3]));
show("differenceBy", _.differenceBy([2.1, 1.2, 5.5], [2.3, 3.4], Math.floor));
show("differenceWith", _.differenceWith([{ x: 1 }, { x: 2 }], [{ x: 1 }], _.isEqual));
show("drop/dropRight/dropWhile", [_.drop([1, 2, 3], 2), _.dropRight([1, 2, 3]), _.dropWhile([1, 2, 3, 1], (n) => n < 3)]);
show("take/takeRight/takeWhile", [_.take([1, 2, 3], 2), _.takeRight([1, 2, 3], 5), _.takeWhile([{ a: 1 }, { a: 2 }, { b: 3 }], "a")]);
show("fill", _.fill(Array(4), "*", 1, 3));
show("findIndex/findLastIndex", [_.findIndex([{ u: "a" }, { u: "b" }], { u: "b" }), _.findLastIndex([1, 2, 3, 2], (n) => n === 2)]);
show("flatten", [_.flatten([1, [2, [3, [4]], 5]]), _.flattenDeep([1, [2, [3, [4]], 5]]), _.flattenDepth([1, [2, [3, [4]]]], 2)]);
show("fromPairs/toPairs", [_.fromPairs([["a", 1], ["b", 2]]), _.toPairs({ x: 1, y: 2 })]);
show("head/last/nth/initial/tail", [_.head([1, 2]), _.last([1, 2]), _.nth([1, 2, 3], -2), _.initial([1, 2, 3]), _.tail([1, 2, 3])]);
show("indexOf/lastIndexOf/sortedIndex", [_.indexOf([1, 2, 1, 2], 2, 2), _.lastIndexOf([1, 2, 1, 2], 2), _.sortedIndex([30, 50], 40), _.sortedIndexBy([{ x: 4 }, { x: 5 }], { x: 4 }, "x")]);
show("intersection", [_.intersection([2, 1], [2, 3]), _.intersectionBy([2.1, 1.2], [2.3, 3.4], Math.floor), _.intersectionWith([{ a: 1 }], [{ a: 1 }], _.isEqual)]);
show("join/reverse", [_.join(["a", "b"], "~"), _.reverse([1, 2, 3])]);
show("pull", (() => { const a = ["a", "b", "c", "a"]; _.pull(a, "a", "c"); const b = [1, 2, 3, 4]; const removed = _.pullAt(b, [1, 3]); return [a, b, removed]; })());
show("remove", (() => { const a = [1, 2, 3, 4]; const evens = _.remove(a, (n) => n % 2 === 0); return [a, evens]; })());
show("slice/sortedUniq", [_.slice([1, 2, 3, 4], 1, 3), _.sortedUniq([1, 1, 2, 3, 3])]);
show("union/uniq/xor", [_.union([2], [1, 2]), _.unionBy([2.1], [1.2, 2.3], Math.floor), _.uniq([2, 1, 2]), _.uniqBy([{ x: 1 }, { x: 2 }, { x: 1 }], "x"), _.xor([2, 1], [2, 3])]);
show("zip/unzip", [_.zip(["a", "b"], [1, 2], [true, false]), _.unzip([["a", 1], ["b", 2]]), _.zipObject(["a", "b"], [1, 2]), _.zipObjectDeep(["a.b[0].c", "a.b[1].d"], [1, 2]), _.zipWith([1, 2], [10, 20], (a, b) => a + b)]);
show("without", _.without([2, 1, 2, 3], 1, 2));

// Collections.
const users = [
  { user: "barney", age: 36, active: true, tags: ["a", "b"] },
  { user: "fred", age: 40, active: false, tags: ["b"] },
  { user: "pebbles", age: 1, active: true, tags: [] },
  { user: "barney", age: 34, active: false, tags: ["c"] },
];
show("countBy", [_.countBy([6.1, 4.2, 6.3], Math.floor), _.countBy(["one", "two", "three"], "length")]);
show("every/some", [_.every(users, "active"), _.some(users, { user: "fred", active: false }), _.every([], Boolean)]);
show("filter/reject", [_.filter(users, ["active", false]).map((u) => u.user), _.reject(users, (o) => o.active).length]);
show("find/findLast", [_.find(users, { age: 1 }).user, _.findLast(users, "active").user, _.find(users, (u) => u.age > 100)]);
show("flatMap", [_.flatMap([1, 2], (n) => [n, n]), _.flatMapDeep([1, 2], (n) => [[[n, n]]]), _.flatMapDepth([1, 2], (n) => [[[n, n]]], 2)]);
show("groupBy", [_.groupBy([6.1, 4.2, 6.3], Math.floor), _.groupBy(users, "user")["barney"].length]);
show("includes", [_.includes([1, 2, 3], 1, 2), _.includes({ a: 1 }, 1), _.includes("abcd", "bc")]);
show("invokeMap", [_.invokeMap([[5, 1, 7], [3, 2, 1]], "sort"), _.invokeMap([123, 456], String.prototype.split, "")]);
show("keyBy", _.keyBy([{ dir: "left", code: 97 }, { dir: "right", code: 100 }], (o) => String.fromCharCode(o.code)));
show("map", [_.map([4, 8], (n) => n * n), _.map({ a: 4, b: 8 }, (v, k) => k + v), _.map(users, "user"), _.map(users, "tags[0]")]);
show("orderBy", _.orderBy(users, ["user", "age"], ["asc", "desc"]).map((u) => u.user + u.age));
show("partition", _.partition(users, "active").map((g) => g.map((u) => u.user)));
show("reduce", [_.reduce([1, 2], (sum, n) => sum + n, 0), _.reduce({ a: 1, b: 2, c: 1 }, (r, v, k) => { (r[v] || (r[v] = [])).push(k); return r; }, {}), _.reduceRight([[0, 1], [2, 3]], (f, o) => f.concat(o), [])]);
show("size", [_.size([1, 2, 3]), _.size({ a: 1, b: 2 }), _.size("pebbles"), _.size(new Map([[1, 1]]))]);
show("sortBy", [_.sortBy(users, [(o) => o.user, "age"]).map((u) => u.user + u.age), _.sortBy([3, 1, 2]), _.sortBy(["b", "a", "C"], (s) => s.toLowerCase())]);
show("forEach order", (() => { const seen = []; _.forEach({ b: 1, a: 2 }, (v, k) => seen.push(k)); _.forEachRight([1, 2, 3], (v) => { seen.push(v); return v !== 2; }); return seen; })());

// Functions (time-free ones).
const add3 = (a, b, c) => a + b + c;
show("curry", [_.curry(add3)(1)(2)(3), _.curry(add3)(1, 2)(3), _.curry(add3)(_, 2)(1, 3), _.curryRight(add3)("c")("b")("a")]);
show("partial", [_.partial((greeting, name) => greeting + " " + name, "hi")("fred"), _.partialRight((greeting, name) => greeting + " " + name, "fred")("hello")]);
show("flow", [_.flow([_.add, (n) => n * n])(1, 2), _.flowRight([(n) => n * n, _.add])(2, 3)]);
show("memoize", (() => { let calls = 0; const m = _.memoize((n) => { calls++; return n * 2; }); m(1); m(1); m(2); return [m(1), calls, m.cache.size]; })());
show("once/before/after", (() => { let n = 0; const o = _.once(() => ++n); o(); o(); const b = _.before(3, () => ++n); b(); b(); b(); b(); let hit = 0; const a = _.after(2, () => ++hit); a(); a(); a(); return [n, hit]; })());
show("negate/ary/unary/rearg/spread/rest/flip", [_.filter([1, 2, 3, 4], _.negate((n) => n % 2 === 0)), _.map(["6", "8", "10"], _.ary(parseInt, 1)), _.map(["6", "8"], _.unary(parseInt)), _.rearg((a, b, c) => [a, b, c], [2, 0, 1])("a", "b", "c"), _.spread((a, b) => a + b)([1, 2]), _.rest((what, names) => what + names.join(","))("hi", "a", "b"), _.flip((...a) => a)(1, 2, 3)]);
show("overArgs/wrap/constant/identity", [_.overArgs((x, y) => [x, y], [(n) => n * 2, (n) => n * n])(9, 3), _.wrap(_.escape, (fn, text) => "<p>" + fn(text) + "</p>")("fred & barney"), _.times(2, _.constant("c")), _.identity(7)]);
show("over/conforms/cond", [_.over([Math.max, Math.min])(1, 2, 3, 4), _.filter([{ a: 2 }, { a: 1 }], _.conforms({ a: (n) => n > 1 })), _.cond([[_.matches({ a: 1 }), _.constant("matches A")], [_.stubTrue, _.constant("no match")]])({ a: 1, b: 2 })]);

// Lang.
show("clone", (() => { const o = [{ a: 1 }]; const s = _.clone(o); const d = _.cloneDeep(o); return [s[0] === o[0], d[0] === o[0], _.isEqual(d, o)]; })());
show("cloneDeepWith", _.cloneDeepWith({ a: [1, { b: 2 }] }, (v) => (typeof v === "number" ? v * 10 : undefined)));
show("isEqual", [_.isEqual({ a: [1, { b: 2 }] }, { a: [1, { b: 2 }] }), _.isEqual([1, 2], [2, 1]), _.isEqual(NaN, NaN), _.isEqual(new Map([[1, { a: 1 }]]), new Map([[1, { a: 1 }]])), _.isEqual(new Date(0), new Date(0)), _.isEqual(/a/g, /a/i)]);
show("isX", [_.isArray([]), _.isArrayLike("abc"), _.isBoolean(false), _.isDate(new Date(0)), _.isEmpty({}), _.isEmpty([1]), _.isEmpty(""), _.isError(new Error()), _.isFinite("3"), _.isFunction(_), _.isInteger(3.0), _.isLength(3.1), _.isMap(new Map()), _.isNaN(new Number(NaN)), _.isNative(Array.prototype.push), _.isNil(null), _.isNull(undefined), _.isNumber(Infinity), _.isObject(() => {}), _.isObjectLike(() => {}), _.isPlainObject(Object.create(null)), _.isRegExp(/x/), _.isSafeInteger(2 ** 53), _.isString(""), _.isSymbol(Symbol.iterator), _.isTypedArray(new Uint8Array(2)), _.isUndefined(void 0), _.isArguments((function () { return arguments; })())]);
show("to*", [_.toArray("abc"), _.toArray({ a: 1, b: 2 }), _.toFinite("3.2"), _.toFinite(Infinity), _.toInteger("3.9"), _.toLength(-1), _.toNumber("0x1f"), _.toNumber("0b101"), _.toSafeInteger(Infinity), _.toString([1, [2, 3]]), _.toString(-0), _.toPlainObject(Object.create({ b: 2 }, { a: { value: 1, enumerable: true } }))]);
show("castArray/conformsTo/eq/gt/lte", [_.castArray(1), _.castArray([1]), _.conformsTo({ a: 1 }, { a: (n) => n > 0 }), _.eq(NaN, NaN), _.gt(3, 1), _.lte(1, 1)]);

// Math and numbers.
show("math", [_.add(6, 4), _.ceil(4.006, 2), _.ceil(6040, -2), _.divide(6, 4), _.floor(0.046, 2), _.floor(4060, -2), _.max([4, 2, 8, 6]), _.max([]), _.maxBy([{ n: 1 }, { n: 2 }], "n"), _.mean([4, 2, 8, 6]), _.meanBy([{ n: 4 }, { n: 2 }], (o) => o.n), _.min([4, 2, 8]), _.minBy([{ n: 1 }, { n: 2 }], "n"), _.multiply(6, 4), _.round(4.006, 2), _.round(4060, -2), _.subtract(6, 4), _.sum([4, 2, 8, 6]), _.sumBy([{ n: 4 }, { n: 6 }], "n")]);
show("number", [_.clamp(-10, -5, 5), _.clamp(10, -5, 5), _.inRange(3, 2, 4), _.inRange(4, 8), _.inRange(-3, -2, -6), _.inRange(1.2, 2)]);
show("range", [_.range(4), _.range(-4), _.range(1, 5), _.range(0, 20, 5), _.range(0, -4, -1), _.range(1, 4, 0), _.rangeRight(4), _.rangeRight(1, 5)]);
show("times/uniqueId", [_.times(4, String), _.uniqueId("contact_"), _.uniqueId(), _.uniqueId("x")]);

// Objects.
const nested = { a: [{ b: { c: 3 } }], "x.y": "dotted" };
show("get/has/set", [_.get(nested, "a[0].b.c"), _.get(nested, ["a", "0", "b", "c"]), _.get(nested, "a.b.c", "default"), _.get(nested, ["x.y"]), _.has(nested, "a[0].b"), _.hasIn(nested, "toString"), _.set({}, "a[0].b.c", 4), _.setWith({}, "[0][1]", "a", Object), _.unset({ a: { b: 1, c: 2 } }, "a.b")]);
show("assign/defaults/merge", [_.assign({ a: 0 }, { a: 1, b: 2 }, { c: 3 }), _.assignIn({}, Object.create({ inherited: 1 }, { own: { value: 2, enumerable: true } })), _.defaults({ a: 1 }, { b: 2 }, { a: 3 }), _.defaultsDeep({ a: { b: 2 } }, { a: { b: 1, c: 3 } }), _.merge({ a: [{ b: 2 }, { d: 4 }] }, { a: [{ c: 3 }, { e: 5 }] }), _.mergeWith({ a: [1], b: [2] }, { a: [3], b: [4] }, (o, s) => (Array.isArray(o) ? o.concat(s) : undefined))]);
show("keys/values/entries", [_.keys({ b: 1, a: 2 }), _.keys("hi"), _.keysIn(Object.create({ p: 1 })), _.values({ a: 1, b: 2 }), _.valuesIn("ab"), _.entries({ a: 1 }), _.entriesIn(new Map([[1, 2]]))]);
show("pick/omit", [_.pick({ a: 1, b: "2", c: 3 }, ["a", "c"]), _.pickBy({ a: 1, b: "2", c: 3 }, _.isNumber), _.omit({ a: 1, b: "2", c: 3 }, ["a", "c"]), _.omitBy({ a: 1, b: "2", c: 3 }, _.isNumber), _.pick(nested, "a[0].b.c")]);
show("invert/mapKeys/mapValues", [_.invert({ a: 1, b: 2, c: 1 }), _.invertBy({ a: 1, b: 2, c: 1 }, (v) => "group" + v), _.mapKeys({ a: 1, b: 2 }, (v, k) => k + v), _.mapValues({ fred: { age: 40 }, pebbles: { age: 1 } }, "age")]);
show("findKey/forOwn/transform", [_.findKey({ barney: { age: 36 }, fred: { age: 40 } }, (o) => o.age > 38), _.findLastKey({ a: 1, b: 1 }, (v) => v === 1), _.transform([2, 3, 4], (r, n) => { r.push(n * n); return n % 2 === 0; }, []), _.transform({ a: 1, b: 2, c: 1 }, (r, v, k) => { (r[v] || (r[v] = [])).push(k); }, {})]);
show("result/invoke/at/update", [_.result({ a: { b: () => "called" } }, "a.b"), _.result({}, "x", () => "default fn"), _.invoke({ a: [{ b: { c: [1, 2, 3, 4] } }] }, "a[0].b.c.slice", 1, 3), _.at({ a: [{ b: { c: 3 } }, 4] }, ["a[0].b.c", "a[1]"]), _.update({ a: [{ b: { c: 3 } }] }, "a[0].b.c", (n) => n * n), _.toPath("a[0].b['c.d'].e")]);
show("functions/create", [_.functions({ a: _.noop, b: 1, c() {} }), Object.getPrototypeOf(_.create({ p: 1 }, { own: 2 })).p]);

// Strings.
show("case", [_.camelCase("Foo Bar"), _.camelCase("--foo-bar--"), _.camelCase("__FOO_BAR__"), _.kebabCase("fooBar"), _.lowerCase("--Foo-Bar--"), _.snakeCase("Foo Bar"), _.startCase("--foo-bar--"), _.upperCase("fooBar"), _.upperFirst("fred"), _.lowerFirst("Fred"), _.capitalize("FRED")]);
show("unicode words", [_.words("fred, barney, & pebbles"), _.words("fred, barney, & pebbles", /[^, ]+/g), _.words("HTMLElement andXMLHttpRequest"), _.camelCase("déjà vu"), _.deburr("déjà vu Ærøskøbing"), _.kebabCase("Ünïcödé Strïng"), _.words("emoji 😀 mixed日本語text")]);
show("pad/trim/repeat", [_.pad("abc", 8, "_-"), _.padEnd("abc", 6, "_"), _.padStart("abc", 6), _.trim("  abc  "), _.trim("-_-abc-_-", "_-"), _.trimEnd("abc  "), _.trimStart("  abc"), _.repeat("*", 3), _.repeat("abc", 0)]);
show("truncate", [_.truncate("hi-diddly-ho there, neighborino"), _.truncate("hi-diddly-ho there, neighborino", { length: 24, separator: " " }), _.truncate("hi-diddly-ho there, neighborino", { length: 24, separator: /,? +/ }), _.truncate("hi-diddly-ho there, neighborino", { omission: " [...]" })]);
show("escape", [_.escape("fred, barney, & <pebbles> \"'`"), _.unescape("fred, barney, &amp; &lt;pebbles&gt; &quot;&#39;"), _.escapeRegExp("[lodash](https://lodash.com/)")]);
show("string misc", [_.startsWith("abc", "b", 1), _.endsWith("abc", "b", 2), _.parseInt("08"), _.replace("Hi Fred", "Fred", "Barney"), _.split("a-b-c", "-", 2), _.toLower("--Foo-Bar--"), _.toUpper("--foo-bar--")]);

// Templates compile with the library's own code; their output must not change.
show("template interpolate", _.template("hello <%= user %>!")({ user: "fred" }));
show("template escape", _.template("<b><%- value %></b>")({ value: "<script>" }));
show("template evaluate", _.template("<% _.forEach(users, function(user) { %><li><%- user %></li><% }); %>")({ users: ["fred", "barney"] }));
show("template es", _.template("hello ${ user }!")({ user: "pebbles" }));
show("template custom", _.template("hello {{ user }}!", { interpolate: /{{([\s\S]+?)}}/g })({ user: "mustache" }));
show("template variable", _.template("<%= data.a %> and <%= data.b %>", { variable: "data" })({ a: 1, b: 2 }));
show("template imports", _.template("<% jq.each(items, function(i) { %><%- i %>,<% }); %>", { imports: { jq: { each: (items, fn) => items.forEach(fn) } } })({ items: [1, 2, 3] }));
show("template print", _.template("<% print('printed ' + n) %>")({ n: 5 }));

// Chains: explicit and implicit, lazy evaluation with shortcut fusion on large arrays.
show("chain", _.chain(users).sortBy("age").map((o) => o.user + " is " + o.age).head().value());
show("implicit chain", _([1, 2, 3]).map((n) => n * 2).filter((n) => n > 2).value());
show("chain tap/thru", _([1, 2, 3]).tap((a) => a.pop()).thru((a) => a.concat("thru")).reverse().value());
const big = _.range(1000);
let iterations = 0;
const lazy = _(big)
  .map((n) => {
    iterations++;
    return n * 3;
  })
  .filter((n) => n % 2 === 0)
  .take(5)
  .value();
show("lazy", [lazy, iterations]);
show("lazy more", _(big).drop(10).dropRight(980).reject((n) => n % 3).takeRightWhile((n) => n > 12).reverse().value());
show("lazy plant/commit", (() => { const w = _([1, 2]).map((n) => n * n); return [w.value(), w.plant([3, 4]).value(), _([1, 2]).commit().value()]; })());
show("chain object", _({ a: 1, b: 2 }).mapValues((v) => v * 10).toPairs().flatten().join("-"));

// Utilities and mixins.
show("iteratee shorthands", [_.map(users, _.property("user")), _.filter(users, _.matchesProperty("age", 40)).length, _.map([{ a: { b: 2 } }], _.propertyOf({ x: 9 })), _.map([[1, 2]], _.nthArg(1))]);
show("defaultTo/attempt", [_.defaultTo(undefined, 10), _.defaultTo(NaN, 10), _.defaultTo(null, 10), _.defaultTo(0, 10), _.attempt(() => { throw new Error("caught by attempt"); }).message]);
show("mixin", (() => { const lo = _.runInContext(); lo.mixin({ vowels: (s) => _.filter(s, (c) => /[aeiou]/i.test(c)) }); return [lo.vowels("fred"), lo("fred").vowels().value()]; })());
show("stubs", [_.stubArray(), _.stubFalse(), _.stubObject(), _.stubString(), _.stubTrue(), _.noop()]);
show("sortedIndexOf/sortedLastIndex", [_.sortedIndexOf([4, 5, 5, 5, 6], 5), _.sortedLastIndex([4, 5, 5, 5, 6], 5), _.sortedLastIndexOf([4, 5, 5, 5, 6], 5), _.sortedUniqBy([1.1, 1.2, 2.3, 2.4], Math.floor)]);
