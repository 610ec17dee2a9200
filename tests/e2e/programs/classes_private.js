// Classes: private fields, methods and accessors, static members, static blocks,
// brand checks with `#x in o`, inheritance and super, fields and computed keys.
class Counter {
  #count = 0;
  static #instances = 0;
  static #registry = [];
  static created;
  static {
    Counter.created = "static block ran";
    Counter.#registry.push("first");
  }
  constructor(start) {
    this.#count = start;
    Counter.#instances++;
    Counter.#registry.push(start);
  }
  #step(n) {
    return (this.#count += n);
  }
  get #double() {
    return this.#count * 2;
  }
  set #value(v) {
    this.#count = v;
  }
  increment(n = 1) {
    return this.#step(n);
  }
  reset(v) {
    this.#value = v;
    return this.#double;
  }
  static count() {
    return Counter.#instances;
  }
  static registry() {
    return Counter.#registry.join(",");
  }
  static isCounter(o) {
    return #count in o;
  }
  static #secret() {
    return "secret:" + this.name;
  }
  static reveal() {
    return Counter.#secret();
  }
  static {
    var local = "var in static block";
    this.fromBlock = local + " / " + this.created;
  }
}

const c1 = new Counter(5);
const c2 = new Counter(10);
console.log(c1.increment(), c1.increment(3), c2.increment());
console.log(c1.reset(7), c2.reset(-1));
console.log(Counter.count(), Counter.registry(), Counter.created, Counter.fromBlock);
console.log(Counter.isCounter(c1), Counter.isCounter({}), Counter.isCounter(Object.create(c1)));
console.log(Counter.reveal());
try {
  Counter.prototype.increment.call({});
} catch (e) {
  console.log("brand check:", e instanceof TypeError);
}

// Private names with the same spelling in different classes are different names.
class A {
  #x = "A.x";
  static read(o) {
    return o.#x;
  }
  static has(o) {
    return #x in o;
  }
}
class B {
  #x = "B.x";
  static read(o) {
    return o.#x;
  }
  static has(o) {
    return #x in o;
  }
}
console.log(A.read(new A()), B.read(new B()), A.has(new B()), B.has(new B()));

// Inheritance, super calls, super property access, fields initialised in order.
const order = [];
class Base {
  baseField = order.push("base field");
  constructor(name) {
    order.push("base ctor " + name);
    this.name = name;
  }
  describe() {
    return "Base(" + this.name + ")";
  }
  static make(name) {
    return new this(name);
  }
  get kind() {
    return "base";
  }
}
class Derived extends Base {
  derivedField = order.push("derived field");
  ["computed" + 1] = "computed field";
  static ["static" + "Key"] = 42;
  constructor(name) {
    order.push("derived ctor before super");
    super(name.toUpperCase());
    order.push("derived ctor after super");
  }
  describe() {
    return "Derived<" + super.describe() + ">";
  }
  get kind() {
    return "derived/" + super.kind;
  }
  static make(name) {
    return super.make(name + "!");
  }
}
const d = Derived.make("obj");
console.log(order.join(" | "));
console.log(d.describe(), d.kind, d.computed1, Derived.staticKey);
console.log(d instanceof Derived, d instanceof Base, Object.getPrototypeOf(Derived) === Base);
console.log(Object.keys(d).join(","));

// Class expressions, anonymous classes, new.target, class with symbol keys.
const Anon = class {
  constructor() {
    this.target = new.target === Anon;
  }
  [Symbol.toPrimitive](hint) {
    return hint === "number" ? 7 : "anon";
  }
  static [Symbol.hasInstance](v) {
    return v === 1;
  }
};
const a = new Anon();
console.log(a.target, +a, `${a}`, 1 instanceof Anon, 2 instanceof Anon);

// Accessor pairs, static and instance, and a getter-only property.
class Temp {
  static #scale = "C";
  #c = 0;
  get f() {
    return (this.#c * 9) / 5 + 32;
  }
  set f(v) {
    this.#c = ((v - 32) * 5) / 9;
  }
  get c() {
    return this.#c;
  }
  static get scale() {
    return Temp.#scale;
  }
  static set scale(s) {
    Temp.#scale = s;
  }
}
const t = new Temp();
t.f = 212;
console.log(t.c, t.f);
Temp.scale = "K";
console.log(Temp.scale);
t.c = 50;
console.log(t.c);

// Methods named like keywords, and class members called get/set/static.
class Odd {
  static() {
    return "method static";
  }
  get() {
    return "method get";
  }
  set(v) {
    return "method set " + v;
  }
  static = "field static";
  if() {
    return "if";
  }
  get default() {
    return "getter default";
  }
  async *gen() {
    yield 1;
  }
  "quoted name"() {
    return "quoted";
  }
  42() {
    return "numeric";
  }
}
const o = new Odd();
console.log(o.static, Odd.prototype.static(), o.get(), o.set(3), o.if(), o.default, o["quoted name"](), o[42]());
console.log(Object.getOwnPropertyNames(Odd.prototype).join(","));
console.log(Counter.name, Derived.name, Odd.name, Counter.prototype.increment.name, Counter.prototype.increment.length);
