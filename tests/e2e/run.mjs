// End-to-end checks of the yasuo executable: a minified program must behave exactly like its
// source when node runs it. The expected behaviour comes from node running the original, so
// nothing here depends on what yasuo's own authors think the output should be.
//
// Suites (each one CTest test, e2e.<suite>; see tests/CMakeLists.txt):
//   programs  every programs/*.js plus a few programs generated below. Each is copied into a
//             fresh temporary directory and run with node: that is the expected transcript
//             (standard output and exit status). yasuo minifies it; the .min.js must parse
//             under node and give the same transcript; yasuo must accept the .min.js again,
//             that second output must be no longer than the first and give the same transcript.
//             (node compiles a whole file before running it, so a matching run has parsed;
//             `node --check` runs only to explain a run that did not match.)
//   libs      real libraries from the corpus cache filled by scripts/fetch-corpus.sh. For each,
//             libs/<name>.driver.js loads the library from the path it is given and prints a
//             transcript of its API; with a copy minified by yasuo it must print the same,
//             and minifying that copy again must succeed without making it longer. Sizes and
//             times are printed for information.
//   modules   ES modules, whose top level yasuo renames. Each folder of modules/ is a module
//             graph entered at main.mjs, run with node as is and with every file minified: the
//             output of x.mjs (written as x.mmin.js, by the output naming rule) is put in a
//             second folder under the name x.mjs, so that the imports find it, and nothing else
//             is rewritten. Same transcript; minifying those outputs again (a third folder) gives
//             nothing longer and the same transcript. lib:three does the same with
//             three.module.js and the three.core.js it imports, from the corpus cache, driven
//             by libs/three.driver.mjs.
//   deep      deeply nested inputs of many shapes at 100, 1000, 1001 and 100000 levels: yasuo
//             must end within 20 s with status 0 and its success message or status 1 and its
//             log line, never by a signal; it must accept 100 levels, reject only at the nesting
//             limit (never a shallower input than one it accepted), and what it accepts must
//             still parse under node wherever node can parse the input. Long chains, which
//             are no nesting (`a+a+…`, `a.b.b…`, `f()()…`, `else if`), must be accepted at every
//             length up to 100000 terms or 10000 links; the output must parse under node
//             wherever the input does, at 2000 links run as the input does, and be accepted
//             again without growing.
//
// Usage: node tests/e2e/run.mjs SUITE path/to/yasuo [name-filter...]
//   node tests/e2e/run.mjs programs build/app/yasuo asi regexps   (only names containing these)
//   YASUO_E2E_KEEP=1 keeps the temporary directories and prints where they are.
//   YASUO_E2E_JOBS=N runs N checks at once (default 2).
//
// One program by hand:
//   cp tests/e2e/programs/asi.js /tmp/ && cd /tmp && node asi.js >want.txt
//   path/to/yasuo asi.js && node asi.min.js >got.txt && diff want.txt got.txt
//
// known-failures.txt beside this file names checks that are known to fail (a program's file
// name, lib:NAME or deep:KIND), each with its reason. They still run but count as skipped,
// and a note says when one passes again.
//
// The last line printed is "SUITE: N passed, M failed" (", K skipped" when some were skipped);
// the exit status is 1 when anything failed.

import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import vm from "node:vm";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const kSuccess = "压缩成功!\n";
const kLogLine = /^\d{4}\/\d\d\/\d\d \d\d:\d\d:\d\d 压缩失败: /m;
const kTimeoutMs = 20000;

// ---------------------------------------------------------------------------------------------
// Processes and files

/// Process groups of the commands still running, ended if the runner itself is stopped.
const liveGroups = new Set();

function killGroup(pid) {
  try {
    process.kill(-pid, "SIGKILL");
  } catch {
    // Already gone.
  }
}

/// Temporary directories not yet dropped, removed if the runner itself is stopped.
const liveDirs = new Set();

process.on("exit", () => {
  liveGroups.forEach(killGroup);
  if (!process.env.YASUO_E2E_KEEP) liveDirs.forEach((d) => fs.rmSync(d, { recursive: true, force: true }));
});
for (const sig of ["SIGINT", "SIGTERM", "SIGHUP"]) {
  process.on(sig, () => {
    liveGroups.forEach(killGroup);
    process.exit(1);
  });
}

/// Runs a command to its end (or kills it after `timeout` ms) and collects what it printed.
function run(cmd, args, { cwd, timeout = kTimeoutMs } = {}) {
  return new Promise((resolve) => {
    const started = Date.now();
    const child = spawn(cmd, args, {
      cwd,
      stdio: ["ignore", "pipe", "pipe"],
      env: { ...process.env, TZ: "UTC", NO_COLOR: "1" },
      // A group of its own, so that a timeout ends whatever the command started as well.
      detached: true,
    });
    if (child.pid) liveGroups.add(child.pid);
    const out = [];
    const err = [];
    let timedOut = false;
    const timer = setTimeout(() => {
      timedOut = true;
      killGroup(child.pid);
    }, timeout);
    child.stdout.on("data", (d) => out.push(d));
    child.stderr.on("data", (d) => err.push(d));
    child.on("error", (e) => {
      clearTimeout(timer);
      resolve({ status: null, signal: null, timedOut, stdout: Buffer.alloc(0), stderr: e.message, ms: 0 });
    });
    child.on("close", (status, signal) => {
      clearTimeout(timer);
      liveGroups.delete(child.pid);
      resolve({
        status,
        signal,
        timedOut,
        stdout: Buffer.concat(out),
        stderr: Buffer.concat(err).toString("utf8"),
        ms: Date.now() - started,
      });
    });
  });
}

/// How a process ended, in words.
function ending(r) {
  if (r.timedOut) return "timed out";
  if (r.signal) return `killed by ${r.signal}`;
  return `exit status ${r.status}`;
}

function excerpt(text, maxLines = 8) {
  if (!String(text).trim()) return "    (nothing printed)";
  const lines = String(text).replace(/\n$/, "").split("\n");
  const shown = lines.slice(0, maxLines).map((l) => "    " + clip(l));
  if (lines.length > maxLines) shown.push(`    ... (${lines.length - maxLines} more lines)`);
  return shown.join("\n");
}

function clip(line, max = 200) {
  return line.length > max ? line.slice(0, max) + ` ... (${line.length - max} more characters)` : line;
}

/// The first lines where two transcripts differ, with a little context.
function diffExcerpt(want, got) {
  const a = want.toString("utf8").split("\n");
  const b = got.toString("utf8").split("\n");
  let i = 0;
  while (i < a.length && i < b.length && a[i] === b[i]) i++;
  const lines = [`    first difference at line ${i + 1}:`];
  for (let k = Math.max(0, i - 2); k < i; k++) lines.push(`      same ${k + 1}: ${clip(a[k])}`);
  for (let k = i; k < i + 3 && (k < a.length || k < b.length); k++) {
    if (k < a.length) lines.push(`      want ${k + 1}: ${clip(a[k])}`);
    if (k < b.length) lines.push(`      got  ${k + 1}: ${clip(b[k])}`);
  }
  return lines.join("\n");
}

function makeTempDir(label) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `yasuo-e2e-${label}-`));
  liveDirs.add(dir);
  return dir;
}

function dropTempDir(dir) {
  liveDirs.delete(dir);
  if (process.env.YASUO_E2E_KEEP) {
    console.log(`  kept ${dir}`);
    return;
  }
  fs.rmSync(dir, { recursive: true, force: true });
}

/// Runs `tasks` (functions returning promises) with at most `jobs` at once, keeping order.
async function pool(tasks, jobs) {
  const results = new Array(tasks.length);
  let next = 0;
  async function worker() {
    while (next < tasks.length) {
      const i = next++;
      results[i] = await tasks[i]();
    }
  }
  await Promise.all(Array.from({ length: Math.min(jobs, tasks.length) }, worker));
  return results;
}

function readKnownFailures() {
  const known = new Map();
  const file = path.join(here, "known-failures.txt");
  if (!fs.existsSync(file)) return known;
  for (const raw of fs.readFileSync(file, "utf8").split("\n")) {
    const line = raw.trim();
    if (!line || line.startsWith("#")) continue;
    const space = line.search(/\s/);
    const name = space < 0 ? line : line.slice(0, space);
    known.set(name, space < 0 ? "(no reason given)" : line.slice(space).trim());
  }
  return known;
}

// ---------------------------------------------------------------------------------------------
// Shared checks

/// The name yasuo gives the output for `file`: "min.js" appended, then every "jsmin" turned
/// into "min" (a.js gives a.min.js, a.mjs gives a.mmin.js).
function outputName(file) {
  return (file + "min.js").replaceAll("jsmin", "min");
}

/// Minifies `file` (a name inside `dir`) and returns the output's name, or a problem.
async function minify(yasuo, dir, file) {
  const out = outputName(file);
  fs.rmSync(path.join(dir, out), { force: true });
  const r = await run(yasuo, [file], { cwd: dir });
  if (r.status !== 0 || r.stdout.toString("utf8") !== kSuccess) {
    return { problem: `yasuo ${file}: ${ending(r)}\n${excerpt(r.stderr || r.stdout)}` };
  }
  if (!fs.existsSync(path.join(dir, out))) {
    return { problem: `yasuo ${file} reported success but wrote no ${out}` };
  }
  return { out, r };
}

async function nodeCheck(dir, file) {
  const r = await run("node", ["--check", file], { cwd: dir });
  if (r.status === 0) return null;
  return `node --check ${file}: ${ending(r)}\n${excerpt(r.stderr)}`;
}

/// Compares a run with the expected one: same standard output, same exit status.
function sameTranscript(label, want, got) {
  if (got.timedOut || got.signal || got.status !== want.status) {
    return `${label}: ${ending(got)} (the original: ${ending(want)})\n${excerpt(got.stderr)}` +
      (want.stdout.equals(got.stdout) ? "" : "\n" + diffExcerpt(want.stdout, got.stdout));
  }
  if (!want.stdout.equals(got.stdout)) {
    return `${label}: standard output differs\n${diffExcerpt(want.stdout, got.stdout)}` +
      (got.stderr ? `\n    standard error:\n${excerpt(got.stderr, 4)}` : "");
  }
  return null;
}

// ---------------------------------------------------------------------------------------------
// programs

/// Programs written out by the runner because they are big or repetitive.
const generatedPrograms = {
  // Thousands of locals in one function push renamed names to two and three letters, where
  // some spellings are keywords (do, if, in, for, let, new, try, var).
  "gen_many_locals.js": () => {
    const count = 4000;
    const names = Array.from({ length: count }, (_, i) => `local${i}`);
    const lines = [
      "// Generated by tests/e2e/run.mjs: one function with thousands of locals.",
      'var e = "global e", t = "global t";',
      "function manyLocals(seed) {",
    ];
    for (let i = 0; i < count; i += 20) {
      lines.push("  var " + names.slice(i, i + 20).map((n, k) => `${n} = seed + ${i + k}`).join(", ") + ";");
    }
    lines.push("  var sum = 0, text = [];");
    for (let i = 0; i < count; i += 20) {
      lines.push("  sum += " + names.slice(i, i + 20).join(" + ") + ";");
    }
    lines.push("  function pick(k) {");
    lines.push("    switch (k) {");
    for (let i = 0; i < count; i += 97) lines.push(`      case ${i}: return ${names[i]} + ":" + e;`);
    lines.push("    }");
    lines.push("    return t;");
    lines.push("  }");
    lines.push(`  for (var k = 0; k < ${count}; k += 97) text.push(pick(k));`);
    lines.push('  return sum + " " + text.join(",") + " " + pick(-1);');
    lines.push("}");
    lines.push("console.log(manyLocals(1));");
    lines.push("console.log(manyLocals(-3));");
    return lines.join("\n") + "\n";
  },
  // Nesting well inside the limit, in shapes that must run: closures, conditionals, blocks
  // with shadowing, groups and arrays, and a long else-if chain.
  "gen_nesting.js": () => {
    const depth = 150;
    let closures = "";
    for (let i = 0; i < depth; i++) closures += `function (a${i}) { var v${i} = a${i} + ${i}; return `;
    closures += "v0 + v" + (depth - 1);
    for (let i = 0; i < depth; i++) closures += "; }";
    let call = "(" + closures + ")";
    for (let i = 0; i < depth; i++) call += `(${i})`;
    let blocks = "";
    for (let i = 0; i < depth; i++) blocks += `{ let shadow = ${i}; out.push(shadow); `;
    for (let i = 0; i < depth; i++) blocks += "} ";
    let chain = "function classify(n) {\n  ";
    for (let i = 0; i < 300; i++) chain += `if (n === ${i}) return "is ${i}";\n  else `;
    chain += 'return "other";\n}\n';
    return [
      "// Generated by tests/e2e/run.mjs: nesting well inside the limit.",
      "var out = [];",
      `console.log(${call});`,
      `var cond = function (x) { return ${"x > 0 ? (x--, ".repeat(depth)}"zero"${') : "neg"'.repeat(depth)}; };`,
      "console.log(cond(3), cond(200));",
      blocks,
      'console.log(out.length, out[0], out[out.length - 1]);',
      `console.log(${"(".repeat(depth)}1 + 2${")".repeat(depth)}, JSON.stringify(${"[".repeat(depth)}7${"]".repeat(depth)}).length);`,
      chain,
      "console.log(classify(0), classify(299), classify(300));",
    ].join("\n") + "\n";
  },
  // Flat runs of thousands of `if (...) return` and `if (...) throw` statements, which a
  // minifier may nest into conditionals: the output must still parse and run.
  "gen_long_chains.js": () => {
    const count = 2000;
    const lines = ["// Generated by tests/e2e/run.mjs: long flat chains of if-return and if-throw.", "var calls = 0;"];
    lines.push("function pick(n) {");
    for (let i = 0; i < count; i++) lines.push(`  if (n === ${i}) return "r${i}";`);
    lines.push('  return "other";', "}");
    lines.push("function fail(n) {");
    for (let i = 0; i < count; i++) lines.push(`  if ((calls++, n === ${i})) throw ${i};`);
    lines.push('  throw "none";', "}");
    lines.push("function tryFail(n) {", "  try {", "    fail(n);", "  } catch (e) {", "    return e;", "  }", "}");
    lines.push(`console.log(pick(0), pick(${count / 2}), pick(${count - 1}), pick(${count}));`);
    lines.push(`console.log(tryFail(3), tryFail(${count - 1}), tryFail(-1), calls);`);
    return lines.join("\n") + "\n";
  },
};

async function checkProgram(yasuo, name, source) {
  const dir = makeTempDir("prog");
  try {
    fs.writeFileSync(path.join(dir, name), source);
    const want = await run("node", [name], { cwd: dir });
    if (want.status !== 0 || want.timedOut || want.signal) {
      return [`the program itself fails under node (${ending(want)}):\n${excerpt(want.stderr)}`];
    }
    const problems = [];
    const first = await minify(yasuo, dir, name);
    if (first.problem) return [first.problem];
    const got = await run("node", [first.out], { cwd: dir });
    const diff = sameTranscript(`node ${first.out}`, want, got);
    if (diff) {
      // node compiles the whole file before running any of it, so a run that matched has
      // also parsed; the syntax check only explains a run that did not.
      return [(await nodeCheck(dir, first.out)) || diff];
    }

    const second = await minify(yasuo, dir, first.out);
    if (second.problem) {
      problems.push("minifying the output again failed: " + second.problem);
      return problems;
    }
    const size1 = fs.statSync(path.join(dir, first.out)).size;
    const size2 = fs.statSync(path.join(dir, second.out)).size;
    if (size2 > size1) problems.push(`minifying again made it longer: ${size1} -> ${size2} bytes`);
    const got2 = await run("node", [second.out], { cwd: dir });
    const diff2 = sameTranscript(`node ${second.out}`, want, got2);
    if (diff2) problems.push((await nodeCheck(dir, second.out)) || diff2);
    return problems;
  } finally {
    dropTempDir(dir);
  }
}

async function suitePrograms(yasuo, filters) {
  const programsDir = path.join(here, "programs");
  const entries = fs
    .readdirSync(programsDir)
    .filter((f) => f.endsWith(".js"))
    .sort()
    .map((f) => ({ name: f, source: () => fs.readFileSync(path.join(programsDir, f)) }));
  for (const [name, make] of Object.entries(generatedPrograms)) entries.push({ name, source: make });
  const chosen = entries.filter((e) => !filters.length || filters.some((f) => e.name.includes(f)));
  return chosen.map((e) => ({
    name: e.name,
    task: () => checkProgram(yasuo, e.name, e.source()),
  }));
}

// ---------------------------------------------------------------------------------------------
// libs

/// The libraries and the file of each that the driver loads; versions are pinned in
/// scripts/fetch-corpus.sh.
const libraries = [
  { name: "lodash", file: "lodash/lodash.js" },
  { name: "moment", file: "moment/min/moment-with-locales.js" },
  { name: "marked", file: "marked/lib/marked.cjs" },
  { name: "acorn", file: "acorn/dist/acorn.js" },
  { name: "esprima", file: "esprima/dist/esprima.js" },
];

function corpusDir() {
  if (process.env.YASUO_CORPUS) return process.env.YASUO_CORPUS;
  const cache = process.env.YASUO_CACHE || path.join(os.homedir(), ".cache", "yasuo");
  return path.join(cache, "corpus");
}

async function checkLibrary(yasuo, lib) {
  const source = path.join(corpusDir(), "node_modules", lib.file);
  if (!fs.existsSync(source)) {
    return [`corpus missing: ${source} does not exist; run scripts/fetch-corpus.sh to install the pinned libraries`];
  }
  const driver = path.join(here, "libs", `${lib.name}.driver.js`);
  const dir = makeTempDir(`lib-${lib.name}`);
  try {
    // Node treats the copies as CommonJS whatever lies above the temporary directory.
    fs.writeFileSync(path.join(dir, "package.json"), '{"type":"commonjs"}\n');
    const copy = `${lib.name}.js`;
    fs.copyFileSync(source, path.join(dir, copy));
    const want = await run("node", [driver, path.join(dir, copy)], { cwd: dir, timeout: 60000 });
    if (want.status !== 0 || want.timedOut || want.signal) {
      return [`the driver fails with the original library (${ending(want)}):\n${excerpt(want.stderr)}`];
    }
    const first = await minify(yasuo, dir, copy);
    if (first.problem) return [first.problem];
    const problems = [];
    const got = await run("node", [driver, path.join(dir, first.out)], { cwd: dir, timeout: 60000 });
    const diff = sameTranscript(`${lib.name} driver with ${first.out}`, want, got);
    if (diff) problems.push((await nodeCheck(dir, first.out)) || diff);
    const second = await minify(yasuo, dir, first.out);
    const size0 = fs.statSync(path.join(dir, copy)).size;
    const size1 = fs.statSync(path.join(dir, first.out)).size;
    if (second.problem) {
      problems.push("minifying the output again failed: " + second.problem);
    } else {
      const size2 = fs.statSync(path.join(dir, second.out)).size;
      if (size2 > size1) problems.push(`minifying again made it longer: ${size1} -> ${size2} bytes`);
    }
    const lines = want.stdout.toString("utf8").split("\n").length - 1;
    console.log(`  ${lib.name}: ${size0} -> ${size1} bytes (${((100 * size1) / size0).toFixed(1)}%), ` +
      `transcript of ${lines} lines, minified in ${first.r.ms} ms`);
    return problems;
  } finally {
    dropTempDir(dir);
  }
}

async function suiteLibs(yasuo, filters) {
  const chosen = libraries.filter((l) => !filters.length || filters.some((f) => l.name.includes(f)));
  return chosen.map((lib) => ({ name: `lib:${lib.name}`, task: () => checkLibrary(yasuo, lib) }));
}

// ---------------------------------------------------------------------------------------------
// modules

/// Minifies every module of `from` into `to` under its own name, so that imports between them
/// still resolve; copies anything else. Returns the problems.
async function minifyModules(yasuo, from, to) {
  fs.mkdirSync(to, { recursive: true });
  const problems = [];
  for (const file of fs.readdirSync(from).sort()) {
    if (!/\.m?js$/.test(file) || /min\.js$/.test(file)) {
      if (file === "package.json") fs.copyFileSync(path.join(from, file), path.join(to, file));
      continue;
    }
    const r = await minify(yasuo, from, file);
    if (r.problem) {
      problems.push(r.problem);
      continue;
    }
    fs.renameSync(path.join(from, r.out), path.join(to, file));
  }
  return problems;
}

/// The modules of `dir` by name, with their sizes.
function moduleSizes(dir) {
  const sizes = new Map();
  for (const file of fs.readdirSync(dir)) if (/\.m?js$/.test(file)) sizes.set(file, fs.statSync(path.join(dir, file)).size);
  return sizes;
}

/// Runs the program `command` (node arguments, with "{dir}" for the folder of modules) on the
/// modules of `sources` (pairs of a file name and the path to copy it from, or `{ text }`),
/// then on their minified copies, then on those minified again.
async function checkModules(yasuo, label, sources, command, timeout = kTimeoutMs) {
  const dir = makeTempDir(label);
  try {
    const orig = path.join(dir, "orig");
    fs.mkdirSync(orig);
    for (const [name, from] of sources) {
      if (typeof from === "string") fs.copyFileSync(from, path.join(orig, name));
      else fs.writeFileSync(path.join(orig, name), from.text);
    }
    const runIn = (sub) =>
      run("node", command.map((a) => a.replace("{dir}", path.join(dir, sub))), { cwd: path.join(dir, sub), timeout });
    const want = await runIn("orig");
    if (want.status !== 0 || want.timedOut || want.signal) {
      return [`the modules fail under node as they are (${ending(want)}):\n${excerpt(want.stderr)}`];
    }

    const first = await minifyModules(yasuo, orig, path.join(dir, "min"));
    if (first.length) return first;
    const got = await runIn("min");
    const diff = sameTranscript("minified", want, got);
    if (diff) return [diff];

    const problems = [];
    const second = await minifyModules(yasuo, path.join(dir, "min"), path.join(dir, "again"));
    if (second.length) return second.map((p) => "minifying the outputs again failed: " + p);
    const sizes1 = moduleSizes(path.join(dir, "min"));
    for (const [file, size2] of moduleSizes(path.join(dir, "again"))) {
      if (size2 > sizes1.get(file)) problems.push(`minifying ${file} again made it longer: ${sizes1.get(file)} -> ${size2} bytes`);
    }
    const got2 = await runIn("again");
    const diff2 = sameTranscript("minified twice", want, got2);
    if (diff2) problems.push(diff2);
    const size0 = [...moduleSizes(orig).values()].reduce((x, y) => x + y, 0);
    const size1 = [...sizes1.values()].reduce((x, y) => x + y, 0);
    console.log(`  ${label}: ${sizes1.size} modules, ${size0} -> ${size1} bytes (${((100 * size1) / size0).toFixed(1)}%)`);
    return problems;
  } finally {
    dropTempDir(dir);
  }
}

/// Module graphs written out by the runner because they are big or repetitive.
const generatedGraphs = {
  // Hundreds of top-level names, so that renamed ones reach two letters; exports and imports
  // named like the names the renamer hands out (e, t, ee, te), which keep them; functions
  // whose parameters and locals compete for the same short names.
  gen_many_names: () => {
    const count = 400;
    const short = ["e", "t", "n", "s", "ee", "te", "ne"];
    const lib = ["// Generated by tests/e2e/run.mjs: many top-level names, some of them short."];
    for (let i = 0; i < count; i++) lib.push(`export const value${i} = ${i * 3 + 1};`);
    for (const name of short) lib.push(`export let ${name} = "${name}";`);
    lib.push(`export function renameShort(suffix) { ${short.map((n) => `${n} += suffix;`).join(" ")} }`);
    // Used often or hardly: some are worth renaming, some not.
    const uses = [];
    for (let i = 0; i < count; i++) uses.push(...Array.from({ length: i % 5 }, () => `value${i}`));
    lib.push(`export function sumLib() { return ${uses.join(" + ")}; }`);
    const locals = [];
    for (let i = 0; i < 80; i++) locals.push(`local${i}`);
    const use = ["// Generated by tests/e2e/run.mjs: imports of many names, used by nested functions."];
    const imported = [];
    for (let i = 0; i < count; i += 3) imported.push(i % 2 ? `value${i} as imported${i}` : `value${i}`);
    use.push(`import { ${imported.join(", ")}, ${short.join(", ")} } from "./lib.mjs";`);
    use.push(`import * as libNamespace from "./lib.mjs";`);
    const refs = [];
    for (let i = 0; i < count; i += 3) refs.push(i % 2 ? `imported${i}` : `value${i}`);
    use.push(`const topLevel = [${refs.join(", ")}];`);
    use.push(`export function mix(${short.slice(0, 3).join(", ")}) {`);
    use.push(`  ${locals.map((l, i) => `let ${l} = ${refs[i % refs.length]} + ${short[i % short.length]};`).join("\n  ")}`);
    use.push(`  return [${locals.join(" + ")}, ${short.slice(3).join(" + ")}, ${short.slice(0, 3).join(" + ")}];`);
    use.push(`}`);
    use.push(`export function seen() { return [${short.join(", ")}].join("|") + " " + topLevel.length + " " + libNamespace.sumLib(); }`);
    const main = [
      "// Generated by tests/e2e/run.mjs.",
      'import { mix, seen } from "./use.mjs";',
      'import { renameShort, sumLib } from "./lib.mjs";',
      "console.log(seen());",
      "console.log(JSON.stringify(mix(1, 2, 3)));",
      'renameShort("!");',
      "console.log(seen(), sumLib());",
      'console.log(JSON.stringify(mix("a", "b", "c")));',
    ];
    return { "lib.mjs": lib.join("\n") + "\n", "use.mjs": use.join("\n") + "\n", "main.mjs": main.join("\n") + "\n" };
  },
};

async function suiteModules(yasuo, filters) {
  const graphsDir = path.join(here, "modules");
  const checks = [];
  for (const graph of fs.readdirSync(graphsDir).sort()) {
    const from = path.join(graphsDir, graph);
    if (!fs.statSync(from).isDirectory()) continue;
    const sources = fs.readdirSync(from).sort().map((f) => [f, path.join(from, f)]);
    checks.push({ name: graph, task: () => checkModules(yasuo, graph, sources, ["main.mjs"]) });
  }
  for (const [graph, make] of Object.entries(generatedGraphs)) {
    checks.push({
      name: graph,
      task: () => checkModules(yasuo, graph, Object.entries(make()).map(([f, text]) => [f, { text }]), ["main.mjs"]),
    });
  }
  checks.push({
    name: "lib:three",
    task: () => {
      const build = path.join(corpusDir(), "node_modules", "three", "build");
      const files = ["three.module.js", "three.core.js"];
      if (!fs.existsSync(path.join(build, files[1]))) {
        return [`corpus missing: ${build} has no ${files[1]}; run scripts/fetch-corpus.sh to install the pinned libraries`];
      }
      // Node takes .js files for modules only under a package.json that says so.
      const sources = [...files.map((f) => [f, path.join(build, f)]), ["package.json", { text: '{"type":"module"}\n' }]];
      return checkModules(yasuo, "lib:three", sources, [path.join(here, "libs", "three.driver.mjs"), "{dir}"], 60000);
    },
  });
  return checks.filter((c) => !filters.length || filters.some((f) => c.name.includes(f)));
}

// ---------------------------------------------------------------------------------------------
// deep

const labelList = (n) => Array.from({ length: n }, (_, i) => `l${i}: `).join("");

/// Nested shapes: each gives a well-formed sloppy script nested n levels deep.
const deepKinds = {
  parens: (n) => "x = " + "(".repeat(n) + "1" + ")".repeat(n) + ";",
  arrays: (n) => "x = " + "[".repeat(n) + "]".repeat(n) + ";",
  objects: (n) => "x = " + "{a: ".repeat(n) + "1" + "}".repeat(n) + ";",
  blocks: (n) => "{".repeat(n) + "}".repeat(n),
  ifs: (n) => "if (x) ".repeat(n) + "x++;",
  whiles: (n) => "while (x) ".repeat(n) + "x--;",
  fors: (n) => "for (;;) ".repeat(n) + "break;",
  tries: (n) => "try { ".repeat(n) + "x++;" + " } catch (e) {}".repeat(n),
  labels: (n) => labelList(n) + "x++;",
  arrows: (n) => "f = " + "() => ".repeat(n) + "0;",
  functions: (n) => "f = " + "function () { return ".repeat(n) + "0" + "; }".repeat(n) + ";",
  classes: (n) => "C = " + "class { m() { return ".repeat(n) + "0" + "; } }".repeat(n) + ";",
  unary: (n) => "x = " + "!".repeat(n) + "x;",
  exponents: (n) => "x = " + "1 ** ".repeat(n) + "1;",
  assignments: (n) => "x = " + "x = ".repeat(n) + "1;",
  conditionals: (n) => "x = " + "x ? ".repeat(n) + "1" + " : 0".repeat(n) + ";",
  news: (n) => "x = " + "new ".repeat(n) + "F;",
  templates: (n) => "x = " + "`${".repeat(n) + "1" + "}`".repeat(n) + ";",
};

/// Flat but long inputs that must be accepted at any length.
const flatKinds = {
  commas: (n) => "x = " + "1, ".repeat(n) + "1;",
  statements: (n) => "x++;\n".repeat(n),
};

const kDepths = [100, 1000, 1001, 100000];

/// Long chains, which are no nesting: [the length up to which each must be accepted, a program
/// of n links that prints what its chain computes]. node itself runs binary chains of 100000
/// terms, but member chains of only about 5000 links and call and `else if` chains of about
/// 2500.
const chainKinds = {
  plus: [100000, (n) => "var a = 1, x;\nx = " + "a + ".repeat(n) + "a;\nconsole.log(x);"],
  or: [100000, (n) => "var a = 0, x;\nx = " + "a || ".repeat(n) + "2;\nconsole.log(x);"],
  nullish: [100000, (n) => "var a = null, x;\nx = " + "a ?? ".repeat(n) + "3;\nconsole.log(x);"],
  mixed: [
    100000,
    (n) => {
      const ops = Array.from({ length: n }, (_, i) => ["* b", "+ a", "- b", "/ b", "% a"][i % 5]).join(" ");
      return `var a = 3, b = 2, x;\nx = a ${ops};\nconsole.log(x);`;
    },
  ],
  members: [10000, (n) => "var a = {};\na.b = a;\nconsole.log(a" + ".b".repeat(n) + " === a);"],
  indexes: [10000, (n) => "var a = [];\na[0] = a;\nconsole.log(a" + "[0]".repeat(n) + " === a);"],
  optional: [10000, (n) => "var a = {};\na.b = a;\nconsole.log(a" + "?.b".repeat(n) + " === a, a?.c" + "?.b".repeat(n) + ");"],
  methods: [10000, (n) => "var a = { b() { return a; } };\nconsole.log(a" + ".b()".repeat(n) + " === a);"],
  calls: [10000, (n) => "function f() { return f; }\nconsole.log(f" + "()".repeat(n) + " === f);"],
  templates: [10000, (n) => "function t() { return t; }\nconsole.log(t" + "`x`".repeat(n) + " === t);"],
  elseIfs: [
    10000,
    (n) => {
      let body = "";
      for (let i = 0; i < n; i++) body += `if (x === ${i}) y = ${i}; else `;
      return `function g(x) {\n  var y;\n  ${body}y = -1;\n  return y;\n}\nconsole.log(g(1), g(${n - 3}), g(-5));`;
    },
  ],
};

const kChainLengths = [100, 1001, 2000, 10000, 100000];
/// The length at which node runs the input and the output.
const kChainRunLength = 2000;

/// Compiles `text` the way node compiles a CommonJS file, in this process (much faster than a
/// `node --check` per file); the error message, or null.
function compileError(text) {
  try {
    vm.compileFunction(text, ["exports", "require", "module", "__filename", "__dirname"]);
    return null;
  } catch (e) {
    return `${e.name}: ${e.message}`;
  }
}

async function checkDeep(yasuo, kind, make, mustAccept) {
  const dir = makeTempDir("deep");
  const problems = [];
  let rejectedAt = 0;
  const outcomes = [];
  try {
    for (const depth of kDepths) {
      const file = `${kind}-${depth}.js`;
      const source = make(depth);
      fs.writeFileSync(path.join(dir, file), source);
      const out = file.replace(/\.js$/, ".min.js");
      const r = await run(yasuo, [file], { cwd: dir });
      const stdout = r.stdout.toString("utf8");
      const wrote = fs.existsSync(path.join(dir, out));
      if (r.timedOut || r.signal || (r.status !== 0 && r.status !== 1)) {
        problems.push(`${depth} levels: ${ending(r)}\n${excerpt(r.stderr, 4)}`);
        outcomes.push(`${depth}:${r.timedOut ? "timeout" : "crash"}`);
        continue;
      }
      if (r.status === 0) {
        outcomes.push(`${depth}:ok`);
        if (stdout !== kSuccess || !wrote) {
          problems.push(`${depth} levels: status 0 without the success message and output file`);
        }
        if (rejectedAt) {
          problems.push(`${depth} levels accepted although ${rejectedAt} levels were rejected`);
        }
        // node itself runs out of stack on some deep inputs: the output must parse wherever
        // the input does.
        if (depth <= 1001 && !compileError(source)) {
          const syntax = compileError(fs.readFileSync(path.join(dir, out), "utf8"));
          if (syntax) problems.push(`${depth} levels: the output does not parse under node: ${syntax}`);
        }
      } else {
        outcomes.push(`${depth}:rejected`);
        rejectedAt = rejectedAt || depth;
        if (!kLogLine.test(r.stderr)) {
          problems.push(`${depth} levels: status 1 without the log line\n${excerpt(r.stderr, 4)}`);
        } else if (!/too many nested/.test(r.stderr)) {
          problems.push(`${depth} levels: rejected for something other than the nesting limit\n${excerpt(r.stderr, 4)}`);
        }
        if (wrote) problems.push(`${depth} levels: rejected but wrote ${out}`);
        if (mustAccept || depth <= 100) problems.push(`${depth} levels: must be accepted`);
      }
      fs.rmSync(path.join(dir, file), { force: true });
      fs.rmSync(path.join(dir, out), { force: true });
    }
    console.log(`  ${kind}: ${outcomes.join(" ")}`);
    return problems;
  } finally {
    dropTempDir(dir);
  }
}

async function checkChain(yasuo, kind, maxLength, make) {
  const dir = makeTempDir("chain");
  const problems = [];
  const outcomes = [];
  try {
    for (const length of kChainLengths.filter((n) => n <= maxLength)) {
      const file = `${kind}-${length}.js`;
      const out = file.replace(/\.js$/, ".min.js");
      const source = make(length);
      fs.writeFileSync(path.join(dir, file), source);
      const r = await run(yasuo, [file], { cwd: dir });
      outcomes.push(`${length}:${r.status === 0 ? "ok" : ending(r)}`);
      if (r.status !== 0 || r.stdout.toString("utf8") !== kSuccess || !fs.existsSync(path.join(dir, out))) {
        problems.push(`${length} links: must be accepted, ${ending(r)}\n${excerpt(r.stderr, 4)}`);
        continue;
      }
      const minified = fs.readFileSync(path.join(dir, out), "utf8");
      if (!compileError(source)) {
        const syntax = compileError(minified);
        if (syntax) problems.push(`${length} links: the output does not parse under node: ${syntax}`);
      }
      if (length === kChainRunLength) {
        const want = await run("node", [file], { cwd: dir });
        const got = await run("node", [out], { cwd: dir });
        if (want.status !== 0) {
          problems.push(`${length} links: node cannot run the input: ${ending(want)}\n${excerpt(want.stderr, 4)}`);
        } else if (got.status !== 0 || !got.stdout.equals(want.stdout)) {
          problems.push(`${length} links: the output runs differently (${ending(got)})\n${diffExcerpt(want.stdout, got.stdout)}`);
        }
      }
      // Minifying the output again must succeed without making it longer.
      const again = `again-${file}`;
      fs.writeFileSync(path.join(dir, again), minified);
      const r2 = await run(yasuo, [again], { cwd: dir });
      const out2 = path.join(dir, again.replace(/\.js$/, ".min.js"));
      if (r2.status !== 0 || !fs.existsSync(out2)) {
        problems.push(`${length} links: the output is not accepted again: ${ending(r2)}\n${excerpt(r2.stderr, 4)}`);
      } else if (fs.statSync(out2).size > minified.length) {
        problems.push(`${length} links: minifying the output again makes it longer`);
      }
      for (const f of fs.readdirSync(dir)) fs.rmSync(path.join(dir, f), { force: true });
    }
    console.log(`  ${kind}: ${outcomes.join(" ")}`);
    return problems;
  } finally {
    dropTempDir(dir);
  }
}

async function suiteDeep(yasuo, filters) {
  const kinds = [
    ...Object.entries(deepKinds).map(([k, make]) => [k, () => checkDeep(yasuo, k, make, false)]),
    ...Object.entries(flatKinds).map(([k, make]) => [k, () => checkDeep(yasuo, k, make, true)]),
    ...Object.entries(chainKinds).map(([k, [max, make]]) => [`chain-${k}`, () => checkChain(yasuo, k, max, make)]),
  ];
  return kinds
    .filter(([k]) => !filters.length || filters.some((f) => k.includes(f)))
    .map(([kind, task]) => ({ name: `deep:${kind}`, task }));
}

// ---------------------------------------------------------------------------------------------

const suites = { programs: suitePrograms, libs: suiteLibs, modules: suiteModules, deep: suiteDeep };

async function main() {
  const [suite, yasuoArg, ...filters] = process.argv.slice(2);
  if (!suites[suite] || !yasuoArg) {
    console.error("usage: node run.mjs programs|libs|modules|deep path/to/yasuo [name-filter...]");
    process.exit(2);
  }
  const yasuo = path.resolve(yasuoArg);
  if (!fs.existsSync(yasuo)) {
    console.error(`e2e: no yasuo executable at ${yasuo}; build it first`);
    process.exit(1);
  }
  const started = Date.now();
  const known = readKnownFailures();
  const checks = await suites[suite](yasuo, filters);
  const jobs = Math.max(1, Number(process.env.YASUO_E2E_JOBS) || 2);
  let passed = 0;
  let skipped = 0;
  const failed = [];
  const results = await pool(
    checks.map((c) => async () => {
      const t0 = Date.now();
      const problems = await c.task();
      return { name: c.name, problems, ms: Date.now() - t0 };
    }),
    jobs
  );
  for (const { name, problems, ms } of results) {
    const reason = known.get(name);
    if (problems.length === 0) {
      passed++;
      console.log(`ok      ${name} (${ms} ms)` + (reason ? "  -- listed in known-failures.txt but passes now: remove it" : ""));
    } else if (reason) {
      skipped++;
      console.log(`known   ${name}: ${reason}`);
      for (const p of problems) console.log("  " + p.split("\n")[0]);
    } else {
      failed.push(name);
      console.log(`FAILED  ${name} (${ms} ms)`);
      for (const p of problems) console.log("  " + p);
    }
  }
  if (checks.length === 0) console.log("no check matched the filters");
  if (failed.length) console.log(`failed: ${failed.join(" ")}`);
  console.log(`took ${((Date.now() - started) / 1000).toFixed(1)} s`);
  console.log(`${suite}: ${passed} passed, ${failed.length} failed` + (skipped ? `, ${skipped} skipped` : ""));
  process.exit(failed.length || checks.length === 0 ? 1 : 0);
}

main();
