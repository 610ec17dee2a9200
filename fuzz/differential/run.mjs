// Differential execution fuzzing of the yasuo executable: random programs (generate.mjs) run
// under node as they are and after minification; what they print and how they end must not
// change. For each program:
//   - node must compile and run the source (a program it rejects is a fault of the generator);
//   - yasuo must accept it, and node must print the same with the output;
//   - yasuo must accept its own output again, that second output must be no longer than the
//     first and must print the same too.
// Programs run in this one node process, each in a fresh vm context, with `print` as the only
// global added; yasuo runs once per file, driven by one shell per batch of files, because a
// node process per program would cost more than the rest together. A program that shows a
// fault is reduced (reduce.mjs) to a small one that shows the same kind of fault, and written
// to the output folder.
//
// Usage:
//   node fuzz/differential/run.mjs fuzz YASUO [--seed S] [--count N] [--out DIR] [--batch B]
//       runs programs S .. S+N-1 (default 1 and 1000); reduced programs go to DIR (default
//       fuzz-found/ in the working folder); only the first M faults of each kind are reduced
//       (--max-reduce M, default 3), the seeds of the others are listed. The last line is a
//       summary; the exit status is 1 when a fault was found. --known FILE names seeds known to
//       fail ("seed:N reason" lines), which count as known instead.
//       --without FEATURE (repeatable) turns off a feature of the generator (see the options
//       at the head of generate.mjs), to look past a known fault; it goes for gen and reduce too.
//   node fuzz/differential/run.mjs replay YASUO DIR...
//       checks every .js file of the folders the same way (the regression folder);
//       DIR/known-failures.txt names files known to fail, one per line with the reason.
//   node fuzz/differential/run.mjs check YASUO FILE
//       checks one file and prints both transcripts.
//   node fuzz/differential/run.mjs gen SEED
//       prints the program of a seed.
//   node fuzz/differential/run.mjs reduce YASUO SEED [--out DIR]
//       reduces the program of a seed again and prints the result.
//
// The transcript of a run is every printed line, then "exit 0" or "uncaught <value>" (the
// exit status of a script that throws), or "timed out". A source that itself takes too long
// is skipped.

import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import vm from "node:vm";

import { generate } from "./generate.mjs";
import { print as printTree } from "./tree.mjs";
import { reduce } from "./reduce.mjs";

const kSuccess = "压缩成功!\n";
const kTimeoutMs = 1000;
const kMaxLines = 5000;

// ---------------------------------------------------------------------------------------------
// Running a program

/// A value as text, the same for equal values of two runs: numbers keep -0, strings are
/// quoted, functions show nothing of their source, and errors only their name (a native
/// error's message quotes source text, which renaming changes).
function show(v, depth = 0, seen = new Set()) {
  switch (typeof v) {
    case "number":
      return Object.is(v, -0) ? "-0" : String(v);
    case "bigint":
      return v + "n";
    case "string":
      return JSON.stringify(v);
    case "undefined":
    case "boolean":
      return String(v);
    case "symbol":
      return "symbol";
    case "function":
      return "function";
  }
  if (v === null) return "null";
  if (Object.prototype.toString.call(v) === "[object Error]") return "error " + String(v.name);
  if (seen.has(v) || depth > 3) return "...";
  seen.add(v);
  let text;
  if (Array.isArray(v)) {
    const items = [];
    for (let i = 0; i < v.length && i < 50; i++) items.push(i in v ? show(v[i], depth + 1, seen) : "");
    text = "[" + items.join(", ") + "]";
  } else {
    text = "{" + Object.keys(v).slice(0, 50).map((k) => k + ": " + show(v[k], depth + 1, seen)).join(", ") + "}";
  }
  seen.delete(v);
  return text;
}

/// Runs `code` as a script in a fresh context. Returns { text, syntax, timedOut }.
export function execute(code, timeout = kTimeoutMs) {
  const lines = [];
  const print = (...args) => {
    if (lines.length >= kMaxLines) throw new Error("too much output");
    lines.push(args.map((a) => show(a)).join(" "));
  };
  let script;
  try {
    script = new vm.Script(code, { filename: "program.js" });
  } catch (e) {
    return { text: "syntax error: " + e.message, syntax: true, timedOut: false };
  }
  const context = vm.createContext({ print });
  let timedOut = false;
  try {
    script.runInContext(context, { timeout });
    lines.push("exit 0");
  } catch (e) {
    if (e && e.code === "ERR_SCRIPT_EXECUTION_TIMEOUT") {
      timedOut = true;
      lines.push("timed out");
    } else {
      let shown;
      try {
        shown = show(e);
      } catch {
        shown = "(a value that cannot be shown)";
      }
      lines.push("uncaught " + shown);
    }
  }
  return { text: lines.join("\n"), syntax: false, timedOut };
}

// ---------------------------------------------------------------------------------------------
// Running yasuo

const kBatchScript = `
ulimit -t 20
for f in "$@"; do
  "$YASUO" "$f"; echo "@@$?"
  m="\${f%.js}.min.js"
  if [ -f "$m" ]; then "$YASUO" "$m"; echo "@@$?"; else echo "@@-"; fi
done 2>&1`;

/// Minifies every file (absolute paths ending in .js) and then its output: returns for each
/// { min, remin }, each { status, message, text } (status null when not run, text null when
/// there is no output).
function minifyFiles(yasuo, files) {
  const r = spawnSync("bash", ["-c", kBatchScript, "batch", ...files], {
    env: { ...process.env, YASUO: yasuo },
    encoding: "utf8",
    maxBuffer: 1 << 28,
  });
  if (r.error) throw r.error;
  const segments = r.stdout.split(/@@(\S+)\n/);
  const out = [];
  for (let i = 0; i < files.length; i++) {
    const result = (k, file) => {
      const message = segments[2 * k];
      const status = segments[2 * k + 1];
      if (status === "-" || status === undefined) return { status: null, message: "", text: null };
      const code = Number(status);
      const text = code === 0 && fs.existsSync(file) ? fs.readFileSync(file, "utf8") : null;
      return { status: code, message, text };
    };
    const minFile = files[i].replace(/\.js$/, ".min.js");
    out.push({
      min: result(2 * i, minFile),
      remin: result(2 * i + 1, minFile.replace(/\.js$/, ".min.js")),
    });
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Judging

/// Compares a program with what yasuo made of it. Returns null when all is well, else
/// { kind, detail } where kind is one of
///   invalid   node rejects the source (a fault of the generator, not of yasuo)
///   slow      the source runs too long (skipped)
///   crash     yasuo died by a signal or its CPU limit
///   reject    yasuo rejected a program that node runs
///   output    the minified program prints something else or ends otherwise (this includes
///             output that node cannot parse)
///   reject2   yasuo rejected its own output
///   grow      minifying the output again made it longer
///   output2   the twice minified program prints something else
export function judge(source, results) {
  const a = execute(source);
  if (a.syntax) return { kind: "invalid", detail: a.text };
  if (a.timedOut) return { kind: "slow", detail: "" };
  const verdict = compare(a, results);
  if (verdict) verdict.want = a.text;
  return verdict;
}

/// The rest of judge, for a source that ran (transcript `a`).
function compare(a, { min, remin }) {
  const bad = (s) => s.status !== 0 || s.message !== kSuccess;
  if (min.status === null || min.status > 128) return { kind: "crash", detail: `status ${min.status}\n${min.message}` };
  if (bad(min)) return { kind: "reject", detail: min.message.trim() };
  const b = execute(min.text);
  if (b.text !== a.text) return { kind: "output", detail: difference(a.text, b.text), got: b.text, min: min.text };
  if (remin.status === null || remin.status > 128) return { kind: "crash", detail: `on its output: status ${remin.status}\n${remin.message}` };
  if (bad(remin)) return { kind: "reject2", detail: remin.message.trim(), min: min.text };
  if (Buffer.byteLength(remin.text) > Buffer.byteLength(min.text)) {
    return { kind: "grow", detail: `${Buffer.byteLength(min.text)} then ${Buffer.byteLength(remin.text)} bytes`, min: min.text, remin: remin.text };
  }
  const c = execute(remin.text);
  if (c.text !== a.text) return { kind: "output2", detail: difference(a.text, c.text), min: min.text, remin: remin.text };
  return null;
}

function difference(want, got) {
  const a = want.split("\n");
  const b = got.split("\n");
  let i = 0;
  while (i < a.length && i < b.length && a[i] === b[i]) i++;
  const clip = (s) => (s === undefined ? "(nothing)" : s.length > 160 ? s.slice(0, 160) + "..." : s);
  return `line ${i + 1}: want ${clip(a[i])}\n${" ".repeat(String(i + 1).length + 7)}got  ${clip(b[i])}`;
}

/// Minifies and judges single texts, in a folder of their own.
class Checker {
  constructor(yasuo) {
    this.yasuo = yasuo;
    this.dir = fs.mkdtempSync(path.join(os.tmpdir(), "yasuo-diff-"));
    this.n = 0;
  }
  check(source) {
    const file = path.join(this.dir, `c${++this.n}.js`);
    fs.writeFileSync(file, source);
    const [results] = minifyFiles(this.yasuo, [file]);
    for (const f of [file, file.replace(/\.js$/, ".min.js"), file.replace(/\.js$/, ".min.min.js")]) fs.rmSync(f, { force: true });
    return judge(source, results);
  }
  close() {
    fs.rmSync(this.dir, { recursive: true, force: true });
  }
}

// ---------------------------------------------------------------------------------------------
// Commands

const kFaults = new Set(["crash", "reject", "output", "reject2", "grow", "output2"]);

let generatorOptions = {};

function reduceSeed(checker, seed, kind) {
  const tree = generate(seed, generatorOptions);
  const overflows = (v) => v !== null && /RangeError/.test(v.want || "");
  const first = checker.check(printTree(tree));
  const tests = reduce(tree, (text) => {
    const v = checker.check(text);
    // Without its guards a program may recurse until the stack overflows, at a depth that
    // differs between source and output: such a difference is no fault.
    if (overflows(v) && !overflows(first)) return false;
    return v !== null && v.kind === kind;
  });
  return { text: printTree(tree), tests };
}

function fuzz(yasuo, { seed, count, out, batch, quiet, maxReduce, known }) {
  const knownSeeds = new Map();
  if (known) {
    for (const [name, reason] of readKnown(known)) {
      const m = /^seed:(\d+)$/.exec(name);
      if (m) knownSeeds.set(Number(m[1]), reason);
    }
  }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "yasuo-diff-batch-"));
  const checker = new Checker(yasuo);
  const counts = {};
  const found = [];
  const started = Date.now();
  try {
    for (let first = seed; first < seed + count; first += batch) {
      const seeds = [];
      for (let s = first; s < Math.min(seed + count, first + batch); s++) seeds.push(s);
      const sources = seeds.map((s) => printTree(generate(s, generatorOptions)));
      const files = seeds.map((s, i) => {
        const f = path.join(dir, `s${s}.js`);
        fs.writeFileSync(f, sources[i]);
        return f;
      });
      const results = minifyFiles(yasuo, files);
      for (let i = 0; i < seeds.length; i++) {
        const verdict = judge(sources[i], results[i]);
        if (knownSeeds.has(seeds[i])) {
          if (verdict && kFaults.has(verdict.kind)) {
            counts.known = (counts.known || 0) + 1;
            continue;
          }
          console.log(`seed ${seeds[i]} passes now; drop its line from ${known}`);
        }
        const kind = verdict ? verdict.kind : "ok";
        counts[kind] = (counts[kind] || 0) + 1;
        if (verdict && verdict.kind === "invalid") {
          console.log(`seed ${seeds[i]}: the generator wrote a program node rejects: ${verdict.detail}`);
        }
        if (verdict && kFaults.has(verdict.kind)) {
          const same = found.filter((f) => f.kind === verdict.kind);
          if (same.length >= maxReduce) {
            if (!quiet) console.log(`seed ${seeds[i]}: ${verdict.kind}: ${verdict.detail.split("\n")[0]}`);
            found.push({ seed: seeds[i], kind: verdict.kind, file: null });
            continue;
          }
          const reduced = reduceSeed(checker, seeds[i], verdict.kind);
          const name = `${verdict.kind}-${seeds[i]}.js`;
          fs.mkdirSync(out, { recursive: true });
          fs.writeFileSync(path.join(out, name), reduced.text);
          found.push({ seed: seeds[i], kind: verdict.kind, file: path.join(out, name) });
          if (!quiet) {
            console.log(`seed ${seeds[i]}: ${verdict.kind}: ${verdict.detail.split("\n")[0]}`);
            console.log(`  reduced in ${reduced.tests} tests to ${reduced.text.length} bytes: ${path.join(out, name)}`);
          }
        }
      }
      for (const f of fs.readdirSync(dir)) fs.rmSync(path.join(dir, f), { force: true });
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
    checker.close();
  }
  const seconds = (Date.now() - started) / 1000;
  const summary = Object.entries(counts).sort().map(([k, n]) => `${k} ${n}`).join(", ");
  for (const kind of kFaults) {
    const seeds = found.filter((f) => f.kind === kind && !f.file).map((f) => f.seed);
    if (seeds.length) console.log(`${kind} also in seeds (not reduced): ${seeds.join(" ")}`);
  }
  console.log(`differential: ${count} programs from seed ${seed} in ${seconds.toFixed(1)} s (${Math.round((count * 60) / seconds)} per minute): ${summary}`);
  return found.length === 0 && !counts.invalid;
}

/// The names of known-failures.txt in `dir` (or of the file `dir`) with their reasons.
function readKnown(dir) {
  const known = new Map();
  const file = dir.endsWith(".txt") ? dir : path.join(dir, "known-failures.txt");
  if (!fs.existsSync(file)) return known;
  for (const raw of fs.readFileSync(file, "utf8").split("\n")) {
    const line = raw.trim();
    if (!line || line.startsWith("#")) continue;
    const space = line.search(/\s/);
    known.set(space < 0 ? line : line.slice(0, space), space < 0 ? "" : line.slice(space).trim());
  }
  return known;
}

function replay(yasuo, dirs) {
  const checker = new Checker(yasuo);
  let passed = 0, failed = 0, skipped = 0;
  try {
    for (const dir of dirs) {
      const known = readKnown(dir);
      for (const name of fs.readdirSync(dir).filter((n) => n.endsWith(".js")).sort()) {
        const verdict = checker.check(fs.readFileSync(path.join(dir, name), "utf8"));
        const bad = verdict !== null && verdict.kind !== "slow";
        if (known.has(name)) {
          if (bad) {
            skipped++;
          } else {
            passed++;
            console.log(`${name}: passes now; drop its line from known-failures.txt`);
          }
        } else if (bad) {
          failed++;
          console.log(`${name}: ${verdict.kind}: ${verdict.detail}`);
        } else {
          passed++;
        }
      }
    }
  } finally {
    checker.close();
  }
  console.log(`regressions: ${passed} passed, ${failed} failed${skipped ? `, ${skipped} skipped (known)` : ""}`);
  return failed === 0;
}

function checkFile(yasuo, file) {
  const checker = new Checker(yasuo);
  const source = fs.readFileSync(file, "utf8");
  const verdict = checker.check(source);
  checker.close();
  console.log("--- source prints\n" + execute(source).text);
  if (verdict && verdict.min) console.log("--- minified\n" + verdict.min);
  if (verdict && verdict.got) console.log("--- minified prints\n" + verdict.got);
  console.log(verdict ? `--- ${verdict.kind}: ${verdict.detail}` : "--- same");
  return verdict === null;
}

function options(args) {
  const o = { seed: 1, count: 1000, out: "fuzz-found", batch: 100, quiet: false, maxReduce: 3 };
  const rest = [];
  for (let i = 0; i < args.length; i++) {
    const a = args[i];
    if (a === "--seed") o.seed = Number(args[++i]);
    else if (a === "--count") o.count = Number(args[++i]);
    else if (a === "--out") o.out = args[++i];
    else if (a === "--batch") o.batch = Number(args[++i]);
    else if (a === "--quiet") o.quiet = true;
    else if (a === "--known") o.known = args[++i];
    else if (a === "--max-reduce") o.maxReduce = Number(args[++i]);
    else if (a === "--without") generatorOptions[args[++i]] = false;
    else rest.push(a);
  }
  return [o, rest];
}

function main(argv) {
  const [command, ...args] = argv;
  const [o, rest] = options(args);
  const usage = () => {
    console.error("usage: run.mjs fuzz|replay|check|gen|reduce ... (see the head of run.mjs)");
    return 2;
  };
  switch (command) {
    case "gen":
      process.stdout.write(printTree(generate(Number(rest[0]), generatorOptions)));
      return 0;
    case "fuzz":
      if (!rest[0]) return usage();
      return fuzz(path.resolve(rest[0]), o) ? 0 : 1;
    case "replay":
      if (rest.length < 2) return usage();
      return replay(path.resolve(rest[0]), rest.slice(1)) ? 0 : 1;
    case "check":
      if (rest.length < 2) return usage();
      return checkFile(path.resolve(rest[0]), rest[1]) ? 0 : 1;
    case "reduce": {
      if (rest.length < 2) return usage();
      const checker = new Checker(path.resolve(rest[0]));
      const seed = Number(rest[1]);
      const verdict = checker.check(printTree(generate(seed, generatorOptions)));
      if (!verdict || !kFaults.has(verdict.kind)) {
        console.log(`seed ${seed}: no fault`);
        checker.close();
        return 0;
      }
      const reduced = reduceSeed(checker, seed, verdict.kind);
      checker.close();
      process.stdout.write(reduced.text);
      return 1;
    }
  }
  return usage();
}

process.exitCode = main(process.argv.slice(2));
