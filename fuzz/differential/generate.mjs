// A seeded generator of random JavaScript programs that are valid, end, and print what they
// compute, for differential runs (the program against its minified output). It aims at the
// places where a minifier's rewrites go wrong: nested functions and closures, declarations of
// every kind in blocks, loops and catch bodies, `var`s declared far from their uses,
// if/else chains that end in return, throw, break or continue, fall-through in switch,
// try/catch/finally, destructuring with defaults, conditional, logical, nullish and optional
// expressions, comparisons between values of every kind, objects whose getters and valueOf
// count their calls, string concatenation, negations, comma expressions, classes with
// static blocks, generators.
//
// What keeps a program valid and deterministic:
// - Names are unique in a function, so no declaration collides; an inner block or function
//   may shadow an outer name on purpose.
// - Every loop is bounded by a counter in its own header, which the reducer never removes,
//   and every function starts with a guard that spends one unit of the global `fuel`, so
//   any call graph (recursion too) ends.
// - The program prints only values: `print` (given by the runner) shows functions as
//   "function" and errors by their name alone, because a function's source and the message
//   of a native error ("x is not a function") show names that renaming changes. Values that
//   hold functions are never converted to text, and a caught value is only printed, tested
//   with typeof or ===, or thrown again.
// - No program reads a function's `length` or `name`, uses eval or with, or depends on time,
//   randomness or the host.
//
// Usage: generate(seed, options) returns the program tree (tree.mjs); print(tree) is its text.
// Options, all on by default; turning one off steers around a known fault so that others
// show up:
//   arguments       functions read `arguments`
//   staticVar       class static blocks declare `var`s and functions
//   staticBlocks    classes have static blocks
//   shadowParams    parameters may take the name of an outer variable
//   blockFunctions  function and generator declarations in nested blocks

import { T, S, X, B, R, E, operand, object, print } from "./tree.mjs";

// A small fast generator (sfc32) seeded through splitmix32, so that neighbouring seeds give
// unrelated programs.
function makeRandom(seed) {
  let s = seed >>> 0;
  const split = () => {
    s = (s + 0x9e3779b9) >>> 0;
    let z = s;
    z = Math.imul(z ^ (z >>> 16), 0x85ebca6b) >>> 0;
    z = Math.imul(z ^ (z >>> 13), 0xc2b2ae35) >>> 0;
    return (z ^ (z >>> 16)) >>> 0;
  };
  let a = split(), b = split(), c = split(), d = split();
  return () => {
    const t = (((a + b) >>> 0) + d) >>> 0;
    d = (d + 1) >>> 0;
    a = b ^ (b >>> 9);
    b = (c + (c << 3)) >>> 0;
    c = (c << 21) | (c >>> 11);
    c = (c + t) >>> 0;
    return t / 4294967296;
  };
}

const kLiterals = [
  "0", "1", "2", "3", "-1", "-0", "0.5", "1e3", "0x10", "1_000", "NaN", "Infinity", "-Infinity",
  '""', '"0"', '"a"', '"ab"', '" "', '"1"', '"-0"', "'x\\n'", '"\\u0041"', "`t`",
  "1e21", "123456789", "0.000001", "1e-7", ".5", "5.", "0b101", "0o17", "4294967296",
  "\"it's\"", "'say \"hi\"'", '"\\x41\\t"', '"é"', '"\\u{1F600}"', "`a\\nb`", "/ab+c/i.source",
  "null", "undefined", "void 0", "true", "false",
  "[]", "[0]", "[1, 2]", '["a"]', "{}", "{ p: 1 }", '{ q: "b" }',
];
const kNumberish = new Set(["0", "1", "2", "3", "0.5", "1e3", "0x10", "1_000", "0n", "1n", "1e21", "123456789",
  "0.000001", "1e-7", ".5", "5.", "0b101", "0o17", "4294967296"]);
const kProps = ["p", "q", "r", "length", "x", "0"];
const kArith = ["+", "-", "*", "/", "%", "**", "&", "|", "^", "<<", ">>", ">>>"];
const kCompare = ["<", ">", "<=", ">=", "==", "!=", "===", "!=="];
const kAssign = ["=", "+=", "-=", "*=", "||=", "&&=", "??=", "|=", "**="];

class Generator {
  constructor(seed, options) {
    this.random = makeRandom(seed);
    this.options = { arguments: true, staticVar: true, staticBlocks: true, shadowParams: true, blockFunctions: true, ...options };
    this.counter = 0;
    this.budget = 60 + this.int(90); // statements still to write
    this.strict = this.chance(0.3);
    this.reserved = new Set();
    // Names being declared by the statement being written: an initializer must not read
    // them, since the new variable (in its dead zone) would answer, not the outer one.
    this.hiding = new Set();
  }

  int(n) {
    return Math.floor(this.random() * n);
  }
  chance(p) {
    return this.random() < p;
  }
  pick(a) {
    return a[this.int(a.length)];
  }
  /// Picks by weight: `table` is a list of [weight, value].
  weighted(table) {
    let total = 0;
    for (const [w] of table) total += w;
    let r = this.random() * total;
    for (const [w, v] of table) {
      if ((r -= w) < 0) return v;
    }
    return table[table.length - 1][1];
  }
  fresh(prefix) {
    return prefix + ++this.counter;
  }

  // -------------------------------------------------------------------------------------------
  // Scopes. A context `cx` is what a statement or expression is written in: its block scope,
  // its function, and what break, continue and return may target there.

  newFunction(kind, cx) {
    return {
      kind, // "top", "function", "arrow", "generator", "method", "static" (no return)
      names: new Set(), // every name declared directly in this function
      pending: [], // `var`s visible from the start, declared somewhere in the body
      // Class static blocks and field initializers may not read `arguments`; arrows read
      // their enclosing function's.
      hasArguments: kind === "static" || kind === "top" ? false : kind === "arrow" ? cx.fn.hasArguments : true,
    };
  }

  /// Declares `name` in the block scope of `cx` (or in the function scope for `var`).
  declare(cx, name, type, extra = {}) {
    const v = { name, type, mutable: true, ...extra };
    (extra.functionScope ? cx.fnScope : cx.scope).vars.set(name, v);
    cx.fn.names.add(name);
    return v;
  }

  /// The variables visible in `cx` that satisfy `pred`, the innermost of each name.
  visible(cx, pred) {
    const seen = new Set();
    const out = [];
    for (let s = cx.scope; s; s = s.parent) {
      for (const v of s.vars.values()) {
        if (seen.has(v.name)) continue;
        seen.add(v.name);
        if (this.hiding.has(v.name)) continue;
        if (pred(v)) out.push(v);
      }
    }
    return out;
  }

  /// A name for a new declaration in `cx`: fresh, or now and then the name of an outer
  /// variable, shadowing it (only where shadowing is legal: from an inner function, or from
  /// a nested block over a block-scoped name of the same function).
  newName(cx, prefix, lexical) {
    if (prefix === "p" && !this.options.shadowParams) return this.fresh(prefix);
    // Only as the first statement of its block: an earlier statement of the block could
    // have read the outer variable, and would now meet the new one before its declaration.
    if (!cx.scope.emitted && this.chance(0.3)) {
      const outer = this.visible(cx, (v) => !cx.fn.names.has(v.name) || (lexical && v.lexical && v.fn === cx.fn && cx.nested && !cx.scope.vars.has(v.name)));
      // `reserved` holds the names of the declaration being written, not yet declared.
      const usable = outer.filter((v) => v.name[0] === prefix[0] && v.name !== "fuel" && !this.reserved.has(v.name));
      if (usable.length) {
        const name = this.pick(usable).name;
        this.reserved.add(name);
        this.hiding.add(name);
        return name;
      }
    }
    return this.fresh(prefix);
  }

  child(cx, changes = {}) {
    return { ...cx, scope: { parent: cx.scope, vars: new Map(), emitted: 0 }, nested: true, depth: cx.depth + 1, ...changes };
  }

  // -------------------------------------------------------------------------------------------
  // Expressions. Every expression here computes a value that may be printed.

  literal() {
    // BigInts are rare: mixed with numbers in arithmetic they throw, ending the program.
    const text = this.chance(0.015) ? this.pick(["0n", "1n", "-1n"]) : this.pick(kLiterals);
    if (kNumberish.has(text)) return E("number", text);
    if (text.startsWith("-") || text.startsWith("void")) return E("op", text);
    return E("primary", text);
  }

  readable(cx) {
    return this.visible(cx, (v) => v.type === "val");
  }

  assignable(cx) {
    return this.visible(cx, (v) => v.type === "val" && v.mutable);
  }

  leaf(cx) {
    const vars = this.readable(cx);
    if (vars.length && this.chance(0.6)) return E("primary", this.pick(vars).name);
    return this.literal();
  }

  expr(cx, d = 3) {
    if (d <= 0 || this.chance(0.2)) return this.leaf(cx);
    const kind = this.weighted([
      [6, "arith"], [6, "compare"], [5, "logical"], [3, "nullish"], [4, "not"], [2, "typeof"],
      [4, "cond"], [2, "comma"], [4, "assign"], [2, "update"], [6, "call"], [4, "member"],
      [3, "optional"], [2, "object"], [2, "array"], [2, "template"], [3, "concat"], [1, "unary"],
      [2, "builtin"], [1, "iife"], [2, "class"], [1, "generator"], [1, "closures"],
      [1, "arguments"], [1, "getter"], [3, "nullTest"], [2, "deMorgan"],
    ]);
    const sub = () => this.expr(cx, d - 1);
    switch (kind) {
      case "arith":
        return E("op", operand(sub()), " ", this.pick(kArith), " ", operand(sub()));
      case "compare":
        return E("op", operand(sub()), " ", this.pick(kCompare), " ", operand(sub()));
      case "logical":
        return E("op", operand(sub()), this.pick([" && ", " || "]), operand(sub()));
      case "nullish":
        return E("op", operand(sub()), " ?? ", operand(sub()));
      case "not": {
        const n = 1 + this.int(3);
        return E("op", "!".repeat(n), operand(sub()));
      }
      case "typeof": {
        const any = this.visible(cx, (v) => v.type !== "fns");
        if (any.length && this.chance(0.5)) return E("op", "typeof ", this.pick(any).name);
        if (this.chance(0.2)) return E("op", "typeof undeclaredGlobal");
        return E("op", "typeof ", operand(sub()));
      }
      case "cond":
        return E("op", operand(sub()), " ? ", operand(sub()), " : ", operand(sub()));
      case "comma":
        return E("primary", "(", sub(), ", ", sub(), ")");
      case "assign": {
        const targets = this.assignable(cx);
        if (!targets.length) return sub();
        const t = this.pick(targets).name;
        const objects = this.visible(cx, (v) => v.type === "val" && v.object);
        if (objects.length && this.chance(0.2)) {
          const o = this.pick(objects).name;
          return E("primary", "(", o, ".", this.pick(kProps.slice(0, 3)), " = ", operand(sub()), ")");
        }
        return E("primary", "(", t, " ", this.pick(kAssign), " ", operand(sub()), ")");
      }
      case "update": {
        const targets = this.assignable(cx);
        if (!targets.length) return sub();
        const t = this.pick(targets).name;
        const op = this.pick(["++", "--"]);
        return this.chance(0.5) ? E("op", op, t) : E("op", t, op);
      }
      case "call":
        return this.call(cx, d);
      case "member": {
        // Reading a property of undefined throws; most reads are of something that has
        // properties.
        const o = object(this.objectExpr(cx, d - 1));
        if (this.chance(0.3)) return E("primary", o, "[", sub(), "]");
        return E("primary", o, ".", this.pick(kProps.slice(0, 5)), this.chance(0.1) ? "?.x" : "");
      }
      case "optional": {
        const o = object(sub());
        return this.weighted([
          [3, () => E("primary", o, "?.", this.pick(kProps.slice(0, 5)))],
          [1, () => E("primary", o, "?.[", sub(), "]")],
          [0.5, () => E("primary", o, "?.", this.pick(kProps.slice(0, 3)), ".", this.pick(kProps.slice(0, 3)))],
          [1, () => E("primary", o, "?.p?.q")],
          [1, () => E("primary", o, "?.toString?.()")],
        ])();
      }
      case "object": {
        const parts = ["{ "];
        const n = this.int(4);
        for (let i = 0; i < n; i++) {
          if (i) parts.push(", ");
          parts.push(this.pick(kProps.slice(0, 3)), ": ", sub());
        }
        parts.push(n ? " }" : "}");
        return E("primary", ...parts);
      }
      case "array": {
        const parts = ["["];
        const n = this.int(4);
        for (let i = 0; i < n; i++) {
          if (i) parts.push(", ");
          parts.push(this.chance(0.1) ? T("...", this.iterable(cx, d - 1)) : sub());
        }
        parts.push("]");
        return E("primary", ...parts);
      }
      case "template":
        return E("primary", "`a${", sub(), "}b${", sub(), "}`");
      case "concat": {
        const parts = [this.chance(0.5) ? E("primary", JSON.stringify(this.pick(["s", "", "x y", "0"]))) : operand(sub())];
        const n = 1 + this.int(3);
        for (let i = 0; i < n; i++) {
          parts.push(" + ", this.chance(0.5) ? E("primary", JSON.stringify(this.pick(["-", "", "z", "1"]))) : operand(sub()));
        }
        return E("op", ...parts);
      }
      case "unary":
        return E("op", this.pick(["-", "+", "~", "void ", "- -", "+ +"]), operand(sub()));
      case "builtin":
        return this.weighted([
          [1, () => E("primary", "String(", sub(), ")")],
          [1, () => E("primary", "Number(", sub(), ")")],
          [1, () => E("primary", "Boolean(", sub(), ")")],
          [1, () => E("primary", "Object.is(", sub(), ", ", sub(), ")")],
          [1, () => E("primary", "[", sub(), ", ", sub(), '].join("-")')],
          [1, () => E("primary", "Math.max(", sub(), ", ", sub(), ")")],
          [1, () => E("primary", "JSON.stringify(", sub(), ")")],
        ])();
      case "iife": {
        const paramsOut = [];
        const inner = this.functionBody(cx, "arrow", paramsOut, 2 + this.int(3));
        return E("primary", "((", paramsOut[0], ") => ", inner, ")(", ...this.args(cx, d, paramsOut[1]), ")");
      }
      case "class": {
        const classes = this.visible(cx, (v) => v.type === "cls");
        if (!classes.length) return sub();
        const c = this.pick(classes).name;
        return this.weighted([
          [3, () => E("primary", "new ", c, "(", sub(), ").m(", sub(), ")")],
          [2, () => E("primary", "new ", c, "(", sub(), ").g")],
          [1, () => E("primary", c, ".s")],
          [1, () => E("primary", c, ".inc()")],
          [1, () => E("op", operand(sub()), " instanceof ", c)],
          [1, () => E("primary", "new ", c, "(", sub(), ")")],
        ])();
      }
      case "generator": {
        const gens = this.visible(cx, (v) => v.type === "gen");
        if (!gens.length) return sub();
        const g = this.pick(gens);
        const args = this.args(cx, d, g.arity);
        return this.weighted([
          [2, () => E("primary", "[...", g.name, "(", ...args, ")]")],
          [1, () => E("primary", g.name, "(", ...args, ").next().value")],
          [1, () => E("primary", "Array.from(", g.name, "(", ...args, "), (v, i) => i + ':' + v).join()")],
        ])();
      }
      case "closures": {
        const lists = this.visible(cx, (v) => v.type === "fns");
        if (!lists.length) return sub();
        return E("primary", this.pick(lists).name, ".map((h) => h())");
      }
      case "arguments":
        if (!this.options.arguments || !cx.fn.hasArguments) return sub();
        return this.chance(0.5) ? E("primary", "arguments.length") : E("primary", "arguments[", this.pick(["0", "1", "2"]), "]");
      case "nullTest":
        return this.nullTest(cx, d);
      case "deMorgan": {
        const a = operand(sub());
        const b = operand(sub());
        return this.weighted([
          [1, () => E("op", "!(", a, " && ", b, ")")],
          [1, () => E("op", "!(", a, " || ", b, ")")],
          [1, () => E("op", "!", a, " || !", b)],
          [1, () => E("op", "!", a, " && !", b)],
          [1, () => E("op", "!(", a, " && !", b, ")")],
          // Negated comparisons are not the opposite comparisons when NaN is about.
          [2, () => E("op", "!(", a, " ", this.pick(["<", "<=", ">", ">="]), " ", b, ")")],
          [1, () => E("op", "!(", a, " ", this.pick(["==", "===", "!=", "!=="]), " ", b, ")")],
        ])();
      }
      case "getter": {
        const counted = this.visible(cx, (v) => v.type === "val" && v.counted);
        if (!counted.length) return sub();
        const o = this.pick(counted);
        return this.chance(0.7) ? E("primary", o.name, ".", o.counted) : E("op", operand(E("primary", o.name)), " + ", operand(sub()));
      }
    }
    throw new Error("unknown expression kind " + kind);
  }

  /// Tests for null and undefined in the shapes that become `??`, `?.` or `== null`, on a
  /// variable or on a counting getter (which must still be read as often).
  nullTest(cx, d) {
    const counted = this.visible(cx, (v) => v.type === "val" && v.counted);
    const vars = this.readable(cx);
    let v;
    if (counted.length && this.chance(0.3)) {
      const o = this.pick(counted);
      v = E("primary", o.name, ".", o.counted);
    } else if (vars.length) {
      v = E("primary", this.pick(vars).name);
    } else {
      return this.expr(cx, d - 1);
    }
    const other = () => operand(this.expr(cx, d - 1));
    return this.weighted([
      [1, () => E("op", v, " == null")],
      [1, () => E("op", v, " != null")],
      [1, () => E("op", "null == ", v)],
      [1, () => E("op", v, " === undefined")],
      [1, () => E("op", "void 0 !== ", v)],
      [1, () => E("op", "typeof ", v, ' === "undefined"')],
      [1, () => E("op", "typeof ", v, ' != "undefined"')],
      [1, () => E("op", v, " === null || ", v, " === undefined")],
      [1, () => E("op", v, " !== null && ", v, " !== void 0")],
      [2, () => E("op", v, " == null ? ", other(), " : ", v)],
      [2, () => E("op", v, " != null ? ", v, " : ", other())],
      [1, () => E("op", v, " === null || ", v, " === undefined ? ", other(), " : ", v)],
      [1, () => E("op", v, " !== undefined && ", v, " !== null ? ", v, " : ", other())],
      [2, () => E("op", v, " == null ? void 0 : ", v, ".", this.pick(kProps.slice(0, 5)))],
      [1, () => E("op", v, " === null || ", v, " === void 0 ? undefined : ", v, "[", this.expr(cx, d - 1), "]")],
      [1, () => E("op", v, " != null ? ", v, ".", this.pick(kProps.slice(0, 3)), " : undefined")],
      [1, () => E("op", v, " && ", v, ".", this.pick(kProps.slice(0, 3)))],
      [1, () => E("op", v, " ? ", v, " : ", other())],
      [1, () => E("op", v, " ? ", other(), " : ", v)],
    ])();
  }

  /// Mostly an object: a variable that holds one, a literal, or a value with a fallback.
  objectExpr(cx, d) {
    const objects = this.visible(cx, (v) => v.type === "val" && v.object);
    return this.weighted([
      [objects.length ? 4 : 0, () => E("primary", this.pick(objects.length ? objects : [{}]).name)],
      [2, () => E("primary", "{ p: ", this.expr(cx, d - 1), ", q: ", this.expr(cx, d - 1), " }")],
      [1, () => E("primary", "[", this.expr(cx, d - 1), ", ", this.expr(cx, d - 1), "]")],
      [2, () => E("primary", "(", operand(this.expr(cx, d)), " ?? { p: 1 })")],
      [0.3, () => this.expr(cx, d)],
    ])();
  }

  /// Mostly something iterable.
  iterable(cx, d) {
    return this.weighted([
      [4, () => E("primary", "[", this.expr(cx, d - 1), ", ", this.expr(cx, d - 1), "]")],
      [1, () => E("primary", '"ab"')],
      [1, () => {
        const gens = this.visible(cx, (v) => v.type === "gen");
        if (!gens.length) return E("primary", "[1, 2, 3]");
        const g = this.pick(gens);
        return E("primary", g.name, "(", ...this.args(cx, d, g.arity), ")");
      }],
      [1, () => object(this.expr(cx, d))],
    ])();
  }

  /// A value for a pattern to take apart: mostly of the pattern's shape.
  destructurable(cx, parts, d) {
    if (this.chance(0.15)) return this.expr(cx, d);
    return parts[0] === "["
      ? E("primary", "[", this.expr(cx, d - 1), ", ", this.expr(cx, d - 1), ", ", this.expr(cx, d - 1), "]")
      : E("primary", "{ p: ", this.expr(cx, d - 1), ", q: { p: ", this.expr(cx, d - 1), " }, r: [", this.expr(cx, d - 1), "] }");
  }

  args(cx, d, arity) {
    const n = Math.max(0, arity + this.int(3) - 1);
    const out = [];
    for (let i = 0; i < n; i++) {
      if (i) out.push(", ");
      out.push(this.expr(cx, d - 1));
    }
    return out;
  }

  call(cx, d) {
    const fns = this.visible(cx, (v) => v.type === "fn");
    if (!fns.length) return this.expr(cx, d - 1);
    const f = this.pick(fns);
    return E("primary", f.name, "(", ...this.args(cx, d, f.arity), ")");
  }

  // -------------------------------------------------------------------------------------------
  // Bindings and functions.

  /// A binding pattern with defaults; declares its names through `declareName` and returns
  /// the pattern's parts.
  pattern(cx, declareName, depth = 0) {
    if (depth > 1 || this.chance(0.4)) {
      return [declareName()];
    }
    if (this.chance(0.5)) {
      const parts = ["{ "];
      const n = 1 + this.int(3);
      const keys = ["p", "q", "r", "x"].slice(0, n);
      keys.forEach((k, i) => {
        if (i) parts.push(", ");
        const inner = this.pattern(cx, declareName, depth + 1);
        parts.push(k, ": ", ...inner);
        if (this.chance(0.5)) parts.push(" = ", inner.length > 1 ? this.destructurable(cx, inner, 1) : this.expr(cx, 1));
      });
      if (this.chance(0.15)) parts.push(", ...", declareName());
      parts.push(" }");
      return parts;
    }
    const parts = ["["];
    const n = 1 + this.int(3);
    for (let i = 0; i < n; i++) {
      if (i) parts.push(", ");
      if (this.chance(0.15)) continue; // an elision
      const inner = this.pattern(cx, declareName, depth + 1);
      parts.push(...inner);
      if (this.chance(0.4)) parts.push(" = ", inner.length > 1 ? this.destructurable(cx, inner, 1) : this.expr(cx, 1));
    }
    if (this.chance(0.15)) parts.push(", ...", declareName());
    parts.push("]");
    return parts;
  }

  /// Parameters of a new function whose context is `fcx`; returns [parts, arity].
  params(fcx) {
    const n = this.int(4);
    const parts = [];
    let arity = 0;
    let names = [];
    const saved = this.reserved;
    this.reserved = new Set();
    const declareName = () => {
      const name = this.newName(fcx, "p", false);
      names.push(name);
      return name;
    };
    for (let i = 0; i < n; i++) {
      if (i) parts.push(", ");
      const r = this.random();
      if (r < 0.6) {
        parts.push(declareName());
        if (this.chance(0.25)) parts.push(" = ", this.expr(fcx, 1));
      } else if (r < 0.9 || i < n - 1) {
        const pattern = this.pattern(fcx, declareName, 0);
        parts.push(...pattern);
        if (pattern.length > 1) parts.push(" = ", this.destructurable(fcx, pattern, 1));
      } else {
        parts.push("...", declareName());
      }
      arity++;
      // Defaults may read earlier parameters, so each is declared as soon as it is written.
      for (const name of names) this.declare(fcx, name, "val");
      names = [];
    }
    for (const name of this.reserved) this.hiding.delete(name);
    this.reserved = saved;
    return [T(...parts), arity];
  }

  /// A new function context inside `cx`.
  functionContext(cx, kind) {
    const fn = this.newFunction(kind, cx);
    const scope = { parent: cx.scope, vars: new Map(), emitted: 0 };
    return {
      fn,
      scope,
      fnScope: scope,
      nested: false,
      depth: cx.depth + 1,
      loops: 0, // enclosing loops: continue is legal
      breakable: false, // in a loop or switch: break is legal
      labels: [],
      inGenerator: kind === "generator",
    };
  }

  /// The body of a function: the fuel guard, then statements; `var`s are planned up front
  /// so that some are used before the statement that declares them.
  functionBody(cx, kind, paramsOut, n, fcx = this.functionContext(cx, kind)) {
    const [params, arity] = this.params(fcx);
    paramsOut.push(params, arity);
    const pending = this.int(3);
    for (let i = 0; i < pending; i++) {
      const name = this.fresh("v");
      fcx.fn.pending.push(name);
      this.declare(fcx, name, "val", { functionScope: true });
    }
    const list = [guard("if (--fuel < 0) return;")];
    list.push(...this.statements(fcx, n));
    // `var`s not declared yet go anywhere in the body, even after a return.
    for (const name of fcx.fn.pending) {
      const at = 1 + this.int(list.length);
      // A literal initializer: a variable could still be in its temporal dead zone here.
      list.splice(at, 0, S("var ", name, this.chance(0.5) ? T(" = ", this.literal()) : "", ";"));
    }
    fcx.fn.pending = [];
    if (this.chance(0.7)) list.push(S("return ", this.expr(fcx, 3), ";"));
    return B(list);
  }

  // -------------------------------------------------------------------------------------------
  // Statements.

  statements(cx, n) {
    const out = [];
    for (let i = 0; i < n && this.budget > 0; i++) {
      this.budget--;
      out.push(...this.statement(cx));
      cx.scope.emitted++;
    }
    return out;
  }

  block(cx, n, changes = {}) {
    return B(this.statements(this.child(cx, changes), n));
  }

  /// Bodies get smaller as they nest, so that the statements are spread over many
  /// top-level statements and one fault ends little of the program.
  bodySize(cx) {
    if (cx.depth > 4) return this.int(2);
    if (cx.depth > 2) return this.int(3);
    return 1 + this.int(3);
  }

  functionSize(cx) {
    return cx.depth > 3 ? 1 + this.int(2) : 2 + this.int(3);
  }

  /// One statement or a few (a declaration and what uses it); `reserved` is kept for the
  /// declaration being written around it, which may hold this one in an initializer.
  statement(cx) {
    const saved = this.reserved;
    this.reserved = new Set();
    const out = this.oneStatement(cx);
    for (const name of this.reserved) this.hiding.delete(name);
    this.reserved = saved;
    return out;
  }

  oneStatement(cx) {
    const deep = cx.depth > 5;
    const noVar = !this.options.staticVar && cx.fn.kind === "static";
    const top = cx.fn.kind === "top";
    const kind = this.weighted([
      [5, "let"], [2, "destructure"], [noVar ? 0 : 4, "var"], [6, "expr"], [6, "print"],
      [deep ? 1 : 6, "if"], [deep || !(canReturn(cx) || canJump(cx)) ? 0 : 3, "ifChain"], [deep ? 0 : 4, "loop"],
      [canJump(cx) ? 3 : 0, "jump"], [canReturn(cx) ? 3 : 0, "return"], [top ? 0.3 : 2, "throw"], [deep ? 0 : 2, "switch"], [deep ? 0 : 3, "try"],
      [deep ? 0 : 1, "block"], [deep || noVar ? 0 : 3, "function"], [deep || noVar || (cx.nested && !this.options.blockFunctions) ? 0 : 1, "generator"], [deep ? 0 : 1, "class"],
      [deep ? 0 : 1, "closures"], [1, "getterObject"], [deep ? 0 : 1, "labelledBlock"], [3, "ifAssign"],
    ]);
    switch (kind) {
      case "let": {
        const kw = this.pick(["let", "const", "let"]);
        if (this.chance(0.2)) {
          const name = this.newName(cx, "v", true);
          const init = this.objectExpr(cx, 2);
          this.declare(cx, name, "val", { mutable: false, lexical: true, fn: cx.fn, object: init.parts[0] === "{ p: " || init.parts[0] === "[" });
          return [S("const ", name, " = ", init, ";")];
        }
        const name = this.newName(cx, "v", true);
        const init = this.expr(cx, 3);
        this.declare(cx, name, "val", { mutable: kw === "let", lexical: true, fn: cx.fn });
        if (kw === "let" && this.chance(0.2)) {
          return [S("let ", name, ";")];
        }
        return [S(kw, " ", name, " = ", init, ";")];
      }
      case "destructure": {
        const kw = this.pick(noVar ? ["let", "const"] : ["let", "const", "var"]);
        const names = [];
        const parts = this.pattern(cx, () => {
          const name = kw === "var" ? this.fresh("v") : this.newName(cx, "v", true);
          names.push(name);
          return name;
        }, this.chance(0.2) ? 1 : 0);
        const init = parts.length > 1 ? this.destructurable(cx, parts, 2) : this.expr(cx, 2);
        for (const name of names) {
          this.declare(cx, name, "val", { mutable: kw !== "const", lexical: kw !== "var", fn: cx.fn, functionScope: kw === "var" });
        }
        return [S(kw, " ", ...parts, " = ", init, ";")];
      }
      case "var": {
        if (cx.fn.pending.length && this.chance(0.7)) {
          const name = cx.fn.pending.splice(this.int(cx.fn.pending.length), 1)[0];
          return [S("var ", name, this.chance(0.7) ? T(" = ", this.expr(cx, 2)) : "", ";")];
        }
        const name = this.fresh("v");
        const init = this.expr(cx, 2);
        this.declare(cx, name, "val", { functionScope: true });
        return [S("var ", name, " = ", init, ";")];
      }
      case "expr":
        return [X(this.weighted([
          [3, () => this.expr(cx, 3)],
          [3, () => this.call(cx, 3)],
        ])())];
      case "print": {
        const n = 1 + this.int(2);
        const parts = ["print("];
        for (let i = 0; i < n; i++) {
          if (i) parts.push(", ");
          parts.push(this.expr(cx, 3));
        }
        const opaque = this.visible(cx, (v) => v.type === "opaque");
        if (opaque.length && this.chance(0.4)) parts.push(", ", this.pick(opaque).name);
        parts.push(");");
        return [S(...parts)];
      }
      case "if": {
        const parts = ["if (", this.expr(cx, 3), ") ", this.branch(cx)];
        if (this.chance(0.5)) parts.push(" else ", this.branch(cx));
        return [S(...parts)];
      }
      case "ifChain": {
        // An if/else-if chain whose branches end the function or the loop, then a last
        // statement of the same kind: the shape that return merging and if-to-expression
        // folding rewrite.
        const parts = [];
        const n = 1 + this.int(4);
        const chained = this.chance(0.5);
        const out = [];
        for (let i = 0; i < n; i++) {
          const branch = this.exitBlock(cx);
          if (chained) {
            parts.push(i ? " else if (" : "if (", this.expr(cx, 2), ") ", branch);
          } else {
            out.push(S("if (", this.expr(cx, 2), ") ", branch));
          }
        }
        if (chained) {
          if (this.chance(0.4)) parts.push(" else ", this.exitBlock(cx));
          out.push(S(...parts));
        }
        const last = this.exitStatement(cx);
        if (last) out.push(last);
        return out;
      }
      case "ifAssign": {
        // Branches of the shapes that fold into one expression: assignments (to the same
        // variable, now and then), calls, prints.
        const targets = this.assignable(cx);
        const cond = this.expr(cx, 2);
        let target = null;
        const one = () => {
          if (targets.length && this.chance(0.6)) {
            target = target && this.chance(0.6) ? target : this.pick(targets).name;
            return S(target, " ", this.pick(["=", "=", "+=", "||=", "??="]), " ", this.expr(cx, 2), ";");
          }
          return this.chance(0.5) ? S("print(", this.expr(cx, 2), ");") : X(this.call(cx, 2));
        };
        const a = one();
        if (this.chance(0.3)) return [S("if (", cond, ") ", a)];
        const b = one();
        return [S("if (", cond, ") ", this.chance(0.5) ? a : B([a]), " else ", this.chance(0.5) ? b : B([b]))];
      }
      case "loop":
        return [this.loop(cx)];
      case "jump":
        return [this.jump(cx)];
      case "return":
        if (cx.inGenerator && this.chance(0.7)) return [S("yield ", this.expr(cx, 2), ";")];
        return [S("return", this.chance(0.85) ? T(" ", this.expr(cx, 3)) : "", ";")];
      case "throw":
        return [S("throw ", this.thrown(cx), ";")];
      case "switch":
        return [this.switchStatement(cx)];
      case "try":
        return [this.tryStatement(cx)];
      case "block":
        return [S(this.block(cx, this.bodySize(cx)))];
      case "labelledBlock": {
        const label = this.fresh("L");
        const body = this.block(cx, this.bodySize(cx), { labels: [...cx.labels, { name: label, loop: false }] });
        return [S(label, ": ", body)];
      }
      case "function":
        return [this.functionDeclaration(cx)];
      case "generator":
        return [this.generatorDeclaration(cx)];
      case "class":
        return [this.classDeclaration(cx)];
      case "closures":
        return this.closures(cx);
      case "getterObject":
        return this.getterObject(cx);
    }
    throw new Error("unknown statement kind " + kind);
  }

  /// A branch of an if: a block or a single statement.
  branch(cx) {
    if (this.chance(0.4)) {
      const one = this.statement(this.child(cx));
      // A lone declaration is not allowed as the body of an if, so it gets braces.
      if (one.length === 1 && !/^(let|const|class|function)\b/.test(print(one[0]))) return one[0];
      return B(one);
    }
    return this.block(cx, this.bodySize(cx));
  }

  /// A statement that leaves: return, throw, break or continue, whichever is legal here.
  exitStatement(cx) {
    const options = [[1, "throw"]];
    if (canReturn(cx)) options.push([5, "return"]);
    if (canJump(cx)) options.push([4, "jump"]);
    const kind = this.weighted(options);
    if (kind === "return") return S("return", this.chance(0.9) ? T(" ", this.expr(cx, 2)) : "", ";");
    if (kind === "jump") return this.jump(cx);
    return S("throw ", this.thrown(cx), ";");
  }

  exitBlock(cx) {
    const inner = this.child(cx);
    const list = this.statements(inner, this.int(3));
    list.push(this.exitStatement(inner));
    return this.chance(0.3) && list.length === 1 ? list[0] : B(list);
  }

  thrown(cx) {
    return this.weighted([
      [3, () => this.expr(cx, 2)],
      [1, () => E("primary", "new Error(", this.expr(cx, 1), ")")],
      [1, () => E("primary", "{ code: ", this.expr(cx, 1), " }")],
    ])();
  }

  /// break or continue, to the innermost statement or to a label.
  jump(cx) {
    const options = [];
    if (cx.breakable) options.push(S("break;"));
    if (cx.loops) options.push(S("continue;"));
    for (const l of cx.labels) {
      options.push(S("break ", l.name, ";"));
      if (l.loop) options.push(S("continue ", l.name, ";"));
    }
    return this.pick(options);
  }

  loop(cx) {
    const label = this.chance(0.25) ? this.fresh("L") : null;
    const labels = label ? [...cx.labels, { name: label, loop: true }] : cx.labels;
    const inner = { loops: cx.loops + 1, breakable: true, labels };
    let stmt;
    const noVar = !this.options.staticVar && cx.fn.kind === "static";
    switch (this.pick(["for", "for", "forOf", "forIn", "while", "do", noVar ? "for" : "forVar"])) {
      case "for": {
        const i = this.fresh("i");
        const bcx = this.child(cx, inner);
        this.declare(bcx, i, "val", { mutable: false, lexical: true, fn: cx.fn });
        const cond = this.chance(0.3) ? T(" && ", operand(this.expr(bcx, 2))) : "";
        stmt = S("for (let ", i, " = 0; ", i, " < ", String(1 + this.int(4)), cond, "; ", i, "++) ", B(this.statements(bcx, this.bodySize(cx))));
        break;
      }
      case "forVar": {
        // A var counter is visible after the loop, in closures too.
        const i = this.fresh("v");
        this.declare(cx, i, "val", { functionScope: true, mutable: false });
        const bcx = this.child(cx, inner);
        const body = B(this.statements(bcx, this.bodySize(cx)));
        stmt = S("for (var ", i, " = 0; ", i, " < ", String(1 + this.int(3)), "; ", i, "++) ", body);
        break;
      }
      case "forOf": {
        const x = this.fresh("v");
        const bcx = this.child(cx, inner);
        const source = this.iterable(cx, 2);
        this.declare(bcx, x, "val", { mutable: false, lexical: true, fn: cx.fn });
        stmt = S("for (const ", x, " of ", source, ") ", B(this.statements(bcx, this.bodySize(cx))));
        break;
      }
      case "forIn": {
        const x = this.fresh("v");
        const bcx = this.child(cx, inner);
        this.declare(bcx, x, "val", { mutable: false, lexical: true, fn: cx.fn });
        stmt = S("for (const ", x, " in ", object(this.expr(cx, 2)), ") ", B(this.statements(bcx, this.bodySize(cx))));
        break;
      }
      case "while": {
        const w = this.fresh("w");
        const bcx = this.child(cx, inner);
        const cond = this.chance(0.5) ? T(" && ", operand(this.expr(bcx, 2))) : "";
        const body = B(this.statements(bcx, this.bodySize(cx)));
        // The counter is declared in the same fixed piece as the loop, so that neither is
        // dropped without the other.
        return S(T("let ", w, " = 0;"), " ", label ? label + ": " : "", T("while (", w, "++ < ", String(1 + this.int(4)), cond, ") ", body));
      }
      case "do": {
        const w = this.fresh("w");
        const bcx = this.child(cx, inner);
        const body = B(this.statements(bcx, this.bodySize(cx)));
        const cond = this.chance(0.5) ? T(" && ", operand(this.expr(cx, 2))) : "";
        return S(T("let ", w, " = 0;"), " ", label ? label + ": " : "", T("do ", body, " while (++", w, " < ", String(1 + this.int(3)), cond, ");"));
      }
    }
    return label ? S(label, ": ", stmt) : stmt;
  }

  switchStatement(cx) {
    const parts = ["switch (", this.expr(cx, 2), ") {"];
    const inner = this.child(cx, { breakable: true });
    const n = 1 + this.int(4);
    const cases = [];
    let hasDefault = false;
    for (let i = 0; i < n; i++) {
      const isDefault = !hasDefault && this.chance(0.2);
      hasDefault ||= isDefault;
      const head = isDefault ? "default:" : T("case ", this.pick([this.literal(), this.expr(inner, 1)]), ":");
      // Each body is a block of its own, which keeps its declarations to itself; a body
      // that does not end falls through to the next.
      const body = this.statements(this.child(inner), this.int(3));
      if (this.chance(0.6)) body.push(this.chance(0.8) ? S("break;") : this.exitStatement(inner));
      cases.push(T(head, " ", B(body)));
    }
    for (const c of cases) parts.push(" ", c);
    parts.push(" }");
    return S(...parts);
  }

  tryStatement(cx) {
    const parts = ["try ", this.block(cx, this.bodySize(cx))];
    const kind = this.pick(["catch", "catch", "finally", "both"]);
    if (kind !== "finally") {
      const ccx = this.child(cx);
      const r = this.random();
      if (r < 0.6) {
        const e = this.fresh("e");
        this.declare(ccx, e, "opaque", { lexical: true, fn: cx.fn });
        parts.push(" catch (", e, ") ");
      } else if (r < 0.8) {
        const v = this.fresh("v");
        this.declare(ccx, v, "val", { lexical: true, fn: cx.fn });
        parts.push(" catch ({ code: ", v, this.chance(0.5) ? " = 7" : "", " }) ");
      } else {
        parts.push(" catch ");
      }
      parts.push(B(this.statements(ccx, this.bodySize(cx))));
    }
    if (kind !== "catch") parts.push(" finally ", this.block(cx, this.bodySize(cx)));
    return S(...parts);
  }

  functionDeclaration(cx) {
    const name = this.newName(cx, "f", false);
    const inBlock = cx.nested && !this.options.blockFunctions;
    const shape = this.pick(inBlock ? ["arrow", "arrowExpr", "expression"] : ["function", "function", "arrow", "arrowExpr", "expression"]);
    const paramsOut = [];
    if (shape === "arrowExpr") {
      const fcx = this.functionContext(cx, "arrow");
      const [params, arity] = this.params(fcx);
      const body = this.expr(fcx, 3);
      this.declare(cx, name, "fn", { arity, lexical: true, fn: cx.fn });
      return S("const ", name, " = (", params, ") => (", body, ");");
    }
    // A function declaration can call itself; the others see their own name only as the
    // statement that declares them ends.
    const recursive = shape === "function";
    let body;
    if (recursive) {
      const fcx = this.functionContext(cx, "function");
      const v = this.declare(cx, name, "fn", { arity: 0, lexical: cx.nested, fn: cx.fn });
      body = this.functionBody(cx, "function", paramsOut, this.functionSize(cx), fcx);
      v.arity = paramsOut[1];
      return S("function ", name, "(", paramsOut[0], ") ", body);
    }
    body = this.functionBody(cx, shape === "arrow" ? "arrow" : "function", paramsOut, this.functionSize(cx));
    this.declare(cx, name, "fn", { arity: paramsOut[1], lexical: true, fn: cx.fn });
    if (shape === "arrow") return S("const ", name, " = (", paramsOut[0], ") => ", body, ";");
    return S("let ", name, " = function (", paramsOut[0], ") ", body, ";");
  }

  generatorDeclaration(cx) {
    const name = this.fresh("g");
    const paramsOut = [];
    const body = this.functionBody(cx, "generator", paramsOut, this.functionSize(cx));
    this.declare(cx, name, "gen", { arity: paramsOut[1], lexical: cx.nested, fn: cx.fn });
    return S("function* ", name, "(", paramsOut[0], ") ", body);
  }

  classDeclaration(cx) {
    const name = this.fresh("C");
    const parents = this.visible(cx, (v) => v.type === "cls");
    const parent = parents.length && this.chance(0.3) ? this.pick(parents).name : null;
    const members = [];
    const mcx = (kind) => this.functionContext(cx, kind);
    members.push(S("f = ", this.expr(mcx("static"), 2), ";"));
    members.push(S("static s = ", this.expr(mcx("static"), 2), ";"));
    {
      const f = mcx("method");
      const a = this.fresh("p");
      this.declare(f, a, "val");
      const list = [];
      if (parent) list.push(T("super(", a, ");"));
      list.push(S("this.v = ", a, ";"), ...this.statements(f, this.int(2)));
      members.push(S("constructor(", a, ") ", B(list)));
    }
    {
      const f = mcx("method");
      const a = this.fresh("p");
      this.declare(f, a, "val");
      const list = [guard("if (--fuel < 0) return;"), ...this.statements(f, 1 + this.int(3))];
      list.push(S("return ", parent && this.chance(0.5) ? "super.m(" + a + ") + " : "", "this.v + ", a, ";"));
      members.push(S("m(", a, ") ", B(list)));
    }
    members.push(S("get g() { return this.v; }"));
    // A static block may come before or after the fields it reads: they run in order.
    const statics = [S("static #n = 0;"), S("static inc() { return ++", name, ".#n; }")];
    for (let i = this.options.staticBlocks ? this.int(3) : -1; i >= 0; i--) {
      statics.push(S("static ", B(this.statements(mcx("static"), 1 + this.int(3)))));
    }
    for (const m of statics) members.splice(this.int(members.length + 1), 0, m);
    this.declare(cx, name, "cls", { lexical: true, fn: cx.fn });
    return S("class ", name, parent ? " extends " + parent : "", " ", B(members));
  }

  closures(cx) {
    // Closures made in a loop capture each iteration's binding.
    const name = this.fresh("fs");
    const i = this.fresh("i");
    const bcx = this.child(cx, { loops: cx.loops + 1, breakable: true });
    this.declare(bcx, i, "val", { mutable: false, lexical: true, fn: cx.fn });
    const fcx = this.functionContext(bcx, "arrow");
    const body = this.expr(fcx, 2);
    const decl = S("const ", name, " = [];");
    const loop = S("for (let ", i, " = 0; ", i, " < ", String(1 + this.int(3)), "; ", i, "++) ", B([
      ...this.statements(bcx, this.int(2)),
      S(name, ".push(() => (", body, "));"),
    ]));
    this.declare(cx, name, "fns", { lexical: true, fn: cx.fn });
    return [decl, loop];
  }

  getterObject(cx) {
    // An object whose getter and valueOf count how often they run.
    const count = this.fresh("n");
    const o = this.fresh("o");
    const prop = this.pick(["p", "q"]);
    this.declare(cx, count, "val", { lexical: true, fn: cx.fn });
    const out = [
      S("let ", count, " = 0;"),
      S("const ", o, " = { get ", prop, "() { return ++", count, "; }, valueOf() { ", count, " += 10; return ", this.pick(["1", '"v"', "2n", count]), "; }, r: ", this.expr(cx, 1), " };"),
    ];
    this.declare(cx, o, "val", { lexical: true, fn: cx.fn, mutable: false, counted: prop, object: true });
    return out;
  }

  program() {
    const fn = this.newFunction("top", null);
    const scope = { parent: null, vars: new Map(), emitted: 0 };
    const cx = { fn, scope, fnScope: scope, nested: false, depth: 0, loops: 0, breakable: false, labels: [], inGenerator: false };
    const list = [];
    if (this.strict) list.push(T('"use strict";'));
    list.push(guard("let fuel = " + (100 + this.int(200)) + ";"));
    while (this.budget > 0) {
      this.budget--;
      const stmts = this.statement(cx);
      // What throws at the top level ends the program, so most statements that declare
      // nothing run in a try of their own.
      if (stmts.length === 1 && !/^(let|const|var|function|class)\b/.test(print(stmts[0])) && this.chance(0.7)) {
        const e = this.fresh("e");
        list.push(S("try ", B(stmts), " catch (", e, ") ", B([S("print(", e, ");")])));
      } else {
        list.push(...stmts);
      }
      scope.emitted++;
      // Call what was just declared, so that function bodies run.
      const fns = this.visible(cx, (v) => v.type === "fn" || v.type === "gen");
      if (fns.length && this.chance(0.5)) {
        const f = this.pick(fns);
        const call = E("primary", f.name, "(", ...this.args(cx, 2, f.arity), ")");
        const shown = S("print(", f.type === "gen" ? E("primary", "[...", call, "]") : call, ");");
        if (this.chance(0.7)) {
          const e = this.fresh("e");
          list.push(S("try ", B([shown]), " catch (", e, ") ", B([S("print(", e, ");")])));
        } else {
          list.push(shown);
        }
      }
    }
    const vals = this.readable(cx).slice(0, 6).map((v) => v.name);
    if (vals.length) list.push(S("print(", vals.join(", "), ");"));
    return R(list);
  }
}

/// A piece that keeps the program ending: kept while a program is reduced, and tried away
/// only at the end (reduce.mjs).
function guard(text) {
  return { ...T(text), guard: true };
}

function canReturn(cx) {
  return cx.fn.kind !== "top" && cx.fn.kind !== "static";
}

function canJump(cx) {
  return cx.breakable || cx.labels.length > 0;
}

export function generate(seed, options = {}) {
  return new Generator(seed, options).program();
}
