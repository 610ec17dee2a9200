#!/usr/bin/env python3
"""Whole-process comparison of yasuo with esbuild and terser on a real-file corpus.

For every corpus file and tool the program is started N times on a copy of the file in a
temporary directory (yasuo writes its output beside its input, so the corpus cache is never
written to). Reported per file and tool: median wall time, median CPU time (user + system, from
the kernel's accounting of the finished child), input MB per CPU-second, peak resident set
size, output bytes and `gzip -9` bytes, and per file the ratios of yasuo to esbuild. Two inputs
of a regular shape (a long array of numbers, many short statements) are generated beside the
corpus, and yasuo's start-up is measured on an empty file against /bin/true.

esbuild runs single-threaded (GOMAXPROCS=1) as the reference for the targets; its default
multi-threaded run is reported beside it. terser runs with --compress --mangle under node.
The peer tools are installed at pinned versions from the npm registry into
${YASUO_CACHE:-$HOME/.cache/yasuo}/bench-tools, the corpus by scripts/fetch-corpus.sh.

Usage: bench/compare.py [--runs N] [--terser-runs N] [--out bench/RESULTS.md] [--only NAME ...]
                        [--no-terser] [--yasuo PATH] [--notes FILE]
Run from anywhere; see bench/README.md.
"""

import argparse
import datetime
import json
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile

ESBUILD_VERSION = "0.28.2"
TERSER_VERSION = "5.51.4"

# (label, path under the corpus's node_modules). The first three are the lexer and parser
# corpus; the rest are mid-size libraries of different styles.
CORPUS = [
    ("typescript.js", "typescript/lib/typescript.js"),
    ("three.core.js", "three/build/three.core.js"),
    ("three.module.js", "three/build/three.module.js"),
    ("react-dom.development.js", "react-dom/umd/react-dom.development.js"),
    ("moment-with-locales.js", "moment/min/moment-with-locales.js"),
    ("lodash.js", "lodash/lodash.js"),
    ("jquery.js", "jquery/dist/jquery.js"),
    ("esprima.js", "esprima/dist/esprima.js"),
    ("acorn.js", "acorn/dist/acorn.js"),
    ("marked.cjs", "marked/lib/marked.cjs"),
    ("babel.js", "@babel/standalone/babel.js"),
    ("vue.global.js", "vue/dist/vue.global.js"),
    ("d3.js", "d3/dist/d3.js"),
]

# Files this script writes itself (into the cache, never into the repository), to show that the
# time per MB does not depend on the shape of the input: one line holding an array of 1.5
# million numbers, and 100,000 short top-level statements.
GENERATED = ["numbers-1.5M.js", "statements-100k.js"]

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def log(msg):
    print(msg, file=sys.stderr, flush=True)


def cache_dir():
    return os.environ.get("YASUO_CACHE") or os.path.join(os.path.expanduser("~"), ".cache", "yasuo")


def corpus_dir():
    return os.environ.get("YASUO_CORPUS") or os.path.join(cache_dir(), "corpus")


def generated_dir():
    return os.path.join(cache_dir(), "generated")


class Lcg:
    """A small deterministic random source, so that the generated files are the same
    everywhere and from one Python version to the next."""

    def __init__(self, seed):
        self.state = seed

    def next(self, n):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return (self.state >> 33) % n


def gen_numbers(rnd):
    """One line: an array of 1.5 million numbers (integers, decimals, a few exponents)."""
    parts = []
    for _ in range(1_500_000):
        k = rnd.next(10)
        if k < 5:
            parts.append(str(rnd.next(100_000)))
        elif k < 9:
            parts.append(f"{rnd.next(10_000)}.{rnd.next(1000):03d}")
        else:
            parts.append(f"{rnd.next(100)}.{rnd.next(100):02d}e{rnd.next(40) - 20}")
    return "var data=[" + ",".join(parts) + "];\n"


def gen_statements(rnd):
    """100,000 short top-level statements of a few common kinds, one a line."""
    out = []
    for i in range(100_000):
        a, b = f"v{rnd.next(500)}", f"v{rnd.next(500)}"
        k = rnd.next(8)
        if k == 0:
            out.append(f"var {a} = {b} + {rnd.next(100)};")
        elif k == 1:
            out.append(f"{a} = {b} * 2 - {a};")
        elif k == 2:
            out.append(f"if ({a} > {b}) {a}++;")
        elif k == 3:
            out.append(f"f{rnd.next(50)}({a}, {b});")
        elif k == 4:
            out.append(f"{a}.p{rnd.next(20)} = \"s{i}\";")
        elif k == 5:
            out.append(f"let x{i} = [{a}, {b}];")
        elif k == 6:
            out.append(f"{a} += {b}.length;")
        else:
            out.append(f"const c{i} = function (x) {{ return x + {a}; }};")
    return "\n".join(out) + "\n"


def generated_files():
    """Writes the generated inputs (again each time, so that they follow this script);
    returns [(label, path)]."""
    d = generated_dir()
    os.makedirs(d, exist_ok=True)
    makers = {"numbers-1.5M.js": (gen_numbers, 1), "statements-100k.js": (gen_statements, 2)}
    files = []
    for label in GENERATED:
        path = os.path.join(d, label)
        make, seed = makers[label]
        with open(path, "w") as f:
            f.write(make(Lcg(seed)))
        files.append((label, path))
    return files


def installed_version(prefix, name):
    try:
        with open(os.path.join(prefix, "node_modules", name, "package.json")) as f:
            return json.load(f).get("version")
    except (OSError, ValueError):
        return None


def install_tools():
    """Installs the pinned peers once; returns (esbuild argv, terser argv)."""
    prefix = os.path.join(cache_dir(), "bench-tools")
    os.makedirs(prefix, exist_ok=True)
    want = {"esbuild": ESBUILD_VERSION, "terser": TERSER_VERSION}
    if any(installed_version(prefix, n) != v for n, v in want.items()):
        specs = [f"{n}@{v}" for n, v in want.items()]
        log(f"installing {' '.join(specs)} into {prefix}")
        # The native esbuild binary comes as an optional dependency of the esbuild package,
        # so no install script is needed.
        subprocess.run(["npm", "install", "--prefix", prefix, "--no-save", "--ignore-scripts",
                        "--no-audit", "--no-fund"] + specs, check=True, stdout=sys.stderr)
    # Run esbuild's native binary directly: the package's bin/esbuild is a node launcher whose
    # start-up time and memory would be charged to esbuild.
    scope = os.path.join(prefix, "node_modules", "@esbuild")
    esbuild = None
    if os.path.isdir(scope):
        for pkg in sorted(os.listdir(scope)):
            cand = os.path.join(scope, pkg, "bin", "esbuild")
            if os.access(cand, os.X_OK):
                esbuild = cand
                break
    if esbuild is None:
        sys.exit(f"no native esbuild binary under {scope}")
    got = subprocess.run([esbuild, "--version"], capture_output=True, text=True).stdout.strip()
    if got != ESBUILD_VERSION:
        sys.exit(f"{esbuild} reports version {got!r}, want {ESBUILD_VERSION}")
    terser = [shutil.which("node") or "node",
              os.path.join(prefix, "node_modules", "terser", "bin", "terser")]
    return esbuild, terser


def build_measure():
    """Compiles bench/measure.c into the tools cache (again when the source is newer)."""
    src = os.path.join(ROOT, "bench", "measure.c")
    exe = os.path.join(cache_dir(), "bench-tools", "measure")
    if os.path.exists(exe) and os.path.getmtime(exe) >= os.path.getmtime(src):
        return exe
    os.makedirs(os.path.dirname(exe), exist_ok=True)
    cc = os.environ.get("CC", "cc")
    # Static, so that the launcher's own resident set stays small; dynamic if there is no
    # static C library.
    if subprocess.run([cc, "-O2", "-static", "-o", exe, src]).returncode != 0:
        subprocess.run([cc, "-O2", "-o", exe, src], check=True)
    return exe


def build_yasuo():
    build = os.path.join(ROOT, "build-release")
    subprocess.run(["cmake", "-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
                    "-DYASUO_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "-j2"], check=True, stdout=subprocess.DEVNULL)
    return os.path.join(build, "app", "yasuo")


class Tool:
    """One way of running a minifier: `argv(src, out)` builds the command line."""

    def __init__(self, name, argv, env=None, output=None):
        self.name = name
        self.argv = argv
        self.env = env
        # Where the tool puts its output for input `src` when it cannot be told.
        self.output = output


def yasuo_output(src):
    out = src + "min.js"  # a.js -> a.jsmin.js -> a.min.js
    return out.replace("jsmin", "min")


def make_tools(yasuo, esbuild, terser, with_terser):
    one = dict(os.environ, GOMAXPROCS="1")
    tools = [
        Tool("yasuo", lambda src, out: [yasuo, src], output=yasuo_output),
        Tool("esbuild", lambda src, out: [esbuild, "--minify", "--log-level=error", src,
                                          "--outfile=" + out], env=one),
        Tool("esbuild (all threads)", lambda src, out: [esbuild, "--minify", "--log-level=error",
                                                        src, "--outfile=" + out]),
    ]
    if with_terser:
        tools.append(Tool("terser", lambda src, out: terser + [src, "--compress", "--mangle",
                                                              "-o", out]))
    return tools


def run_once(measure, tool, src, out, work):
    """Runs the tool to completion; returns (ok, wall s, user + sys s, sys s, maxrss KiB)."""
    result = os.path.join(work, "measure.txt")
    with open(os.path.join(work, "stderr.txt"), "wb") as err:
        r = subprocess.run([measure, result] + tool.argv(src, out), stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=err, env=tool.env,
                           cwd=os.path.dirname(src))
    if r.returncode != 0:
        sys.exit(f"{measure} failed on {tool.name}")
    with open(result) as f:
        code, wall, user, sys_, rss = (int(x) for x in f.read().split())
    return code == 0, wall / 1e6, (user + sys_) / 1e6, sys_ / 1e6, rss


def gzip9_size(path):
    data = subprocess.run(["gzip", "-9", "-n", "-c", path], check=True,
                          capture_output=True).stdout
    return len(data)


def parses(esbuild, path):
    """Whether esbuild reads the file back without a syntax error."""
    r = subprocess.run([esbuild, "--log-level=error", path], stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE)
    return r.returncode == 0


def measure(measure_exe, tools, files, runs, terser_runs, esbuild):
    """Returns {(label, tool name): result dict}."""
    results = {}
    work = tempfile.mkdtemp(prefix="yasuo-bench-")
    try:
        for label, path in files:
            size = os.path.getsize(path)
            src = os.path.join(work, label if label.endswith(".js") else label + ".js")
            shutil.copyfile(path, src)
            log(f"{label}: {size} bytes")
            samples = {t.name: [] for t in tools}
            failed = {}
            n_runs = {t.name: terser_runs if t.name == "terser" else runs for t in tools}
            # Runs are interleaved across tools so that a passing disturbance on the machine
            # spreads over all of them; one untimed warm-up run per tool comes first, except for
            # the slow terser, for which the input is already in the page cache by then.
            for i in range(-1, max(n_runs.values())):
                for t in tools:
                    if t.name in failed or i >= n_runs[t.name] or (i < 0 and t.name == "terser"):
                        continue
                    out = t.output(src) if t.output else os.path.join(work, "out.js")
                    if os.path.exists(out):
                        os.remove(out)
                    ok, wall, cpu, sys_, rss = run_once(measure_exe, t, src, out, work)
                    if not ok or not os.path.exists(out):
                        with open(os.path.join(work, "stderr.txt"), errors="replace") as f:
                            msg = " ".join(f.read().split())[:200]
                        failed[t.name] = msg or "no output"
                        log(f"  {t.name}: failed: {failed[t.name]}")
                        continue
                    if i < 0:
                        continue  # warm-up
                    samples[t.name].append((wall, cpu, sys_, rss))
                    if i == n_runs[t.name] - 1:
                        res = summarize(samples[t.name], size)
                        res["samples"] = samples[t.name]
                        res["out"] = os.path.getsize(out)
                        res["gzip"] = gzip9_size(out)
                        res["parses"] = parses(esbuild, out)
                        results[(label, t.name)] = res
                        log(f"  {t.name}: cpu {res['cpu'] * 1000:.1f} ms "
                            f"(sys {res['sys_share'] * 100:.0f} %), "
                            f"{res['mbps']:.1f} MB/s, rss {res['rss'] / 1024:.1f} MiB, "
                            f"out {res['out']}")
            for name, msg in failed.items():
                results[(label, name)] = {"failed": msg}
            os.remove(src)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return results


def paired_ratio(num, den, field):
    """The median over the rounds of num's time over den's in that round (field 0: wall,
    1: CPU); both lists hold one sample per round, in round order."""
    ratios = [a[field] / b[field] for a, b in zip(num, den) if b[field] > 0]
    return statistics.median(ratios) if ratios else float("inf")


def summarize(samples, size):
    wall = statistics.median(s[0] for s in samples)
    cpu = statistics.median(s[1] for s in samples)
    return {
        "runs": len(samples),
        "wall": wall,
        "cpu": cpu,
        # The kernel's part of each run's CPU time, median over the runs.
        "sys_share": statistics.median(s[2] / s[1] if s[1] > 0 else 0 for s in samples),
        "mbps": size / 1e6 / cpu if cpu > 0 else float("inf"),
        "ms_per_mb": cpu * 1000 / (size / 1e6) if size > 0 else 0,
        "rss": max(s[3] for s in samples),
    }


def measure_startup(measure_exe, yasuo, runs):
    """yasuo on an empty file against /bin/true, interleaved; returns {name: summary}."""
    work = tempfile.mkdtemp(prefix="yasuo-bench-")
    try:
        src = os.path.join(work, "empty.js")
        open(src, "w").close()
        tools = [Tool("yasuo (empty file)", lambda src, out: [yasuo, src]),
                 Tool("/bin/true", lambda src, out: ["/bin/true"])]
        samples = {t.name: [] for t in tools}
        for i in range(-1, runs):
            for t in tools:
                ok, wall, cpu, sys_, rss = run_once(measure_exe, t, src, None, work)
                if not ok:
                    sys.exit(f"{t.name} failed on an empty file")
                if i >= 0:
                    samples[t.name].append((wall, cpu, sys_, rss))
        return {name: summarize(v, 0) for name, v in samples.items()}
    finally:
        shutil.rmtree(work, ignore_errors=True)


def machine():
    model = "unknown"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    mem = "unknown"
    try:
        with open("/proc/meminfo") as f:
            for line in f:
                if line.startswith("MemTotal:"):
                    mem = f"{int(line.split()[1]) / 1024 / 1024:.1f} GiB"
                    break
    except OSError:
        pass
    return model, os.cpu_count(), mem


def loadavg():
    try:
        with open("/proc/loadavg") as f:
            return " ".join(f.read().split()[:3])
    except OSError:
        return "unknown"


def git_revision():
    r = subprocess.run(["git", "-C", ROOT, "describe", "--always", "--dirty"],
                       capture_output=True, text=True)
    return r.stdout.strip() or "unknown"


def fmt_ms(s):
    return f"{s * 1000:.1f}" if s < 10 else f"{s * 1000:.0f}"


# The targets the report checks.
MIN_CPU_RATIO = 6  # CPU throughput, yasuo over single-threaded esbuild, on every file
MAX_RSS_RATIO = 1 / 3  # peak RSS, yasuo over single-threaded esbuild, on every file
MAX_SYS_SHARE = 0.2  # the kernel's part of yasuo's CPU time ...
SYS_SHARE_FILES = ["typescript.js", "numbers-1.5M.js"]  # ... on these files
FLAT_FILES = ["typescript.js", "numbers-1.5M.js", "statements-100k.js"]
MAX_FLAT_SPREAD = 1.5  # largest over smallest CPU ms per MB of yasuo among FLAT_FILES
MAX_STARTUP_MS = 0.5  # yasuo's CPU on an empty file over /bin/true's


def report(results, files, tools, runs, terser_runs, yasuo, revision, load_before, load_after,
           node_version, startup):
    model, ncpu, mem = machine()
    now = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    lines = []
    w = lines.append
    w("# Whole-process comparison with esbuild and terser")
    w("")
    w(f"Measured {now} with `bench/compare.py` on yasuo {revision}.")
    w("")
    w(f"- Machine: {model}, `nproc` {ncpu}, {mem} memory, {platform.system()} "
      f"{platform.release()}; load average {load_before} before, {load_after} after.")
    w(f"- yasuo: Release build (`{os.path.relpath(yasuo, ROOT)}`), `yasuo file.js`.")
    w(f"- esbuild {ESBUILD_VERSION} (native binary): `esbuild --minify file.js --outfile=out.js`"
      " with `GOMAXPROCS=1`; \"esbuild (all threads)\" is the same without it.")
    w(f"- terser {TERSER_VERSION} on node {node_version}: "
      "`terser file.js --compress --mangle -o out.js`.")
    w(f"- {runs} timed runs per file and tool after one untimed warm-up run (terser: "
      f"{terser_runs} runs, no warm-up), interleaved across tools. Each run is started by "
      "`bench/measure.c`, a small static launcher that takes wall time around fork and wait and "
      "CPU time (user + system) and peak resident set from wait4. Wall and CPU are medians; "
      "RSS is the largest peak of the runs.")
    w("- MB = 10^6 bytes of input; MB/CPU-s is input size over median CPU time. "
      "sys % is the kernel's part of the CPU time, median over the runs. "
      "RSS in MiB. gzip is `gzip -9 -n` of the output.")
    w(f"- {', '.join(GENERATED)} are written by the script itself: one line holding an array of "
      "1.5 million numbers, and 100,000 short top-level statements.")
    w("- parses: esbuild reads the output back without a syntax error.")
    w("")
    w("## Per file and tool")
    w("")
    w("| file | input bytes | tool | wall ms | CPU ms | sys % | MB/CPU-s | RSS MiB "
      "| output bytes | gzip bytes | parses |")
    w("|---|--:|---|--:|--:|--:|--:|--:|--:|--:|:-:|")
    for label, path in files:
        size = os.path.getsize(path)
        for t in tools:
            r = results.get((label, t.name))
            if r is None:
                continue
            if "failed" in r:
                msg = r["failed"].replace("|", "\\|")
                w(f"| {label} | {size} | {t.name} | failed: {msg} | | | | | | | |")
                continue
            w(f"| {label} | {size} | {t.name} | {fmt_ms(r['wall'])} | {fmt_ms(r['cpu'])} "
              f"| {r['sys_share'] * 100:.0f} | {r['mbps']:.1f} | {r['rss'] / 1024:.1f} | {r['out']} | {r['gzip']} "
              f"| {'yes' if r['parses'] else 'NO'} |")
    w("")
    w("## yasuo against esbuild (GOMAXPROCS=1)")
    w("")
    w(f"Targets: CPU throughput at least {MIN_CPU_RATIO}x esbuild's and peak RSS at most "
      f"{MAX_RSS_RATIO:.2f} of esbuild's on every file; system time at most "
      f"{MAX_SYS_SHARE * 100:.0f} % of yasuo's CPU time on {', '.join(SYS_SHARE_FILES)}. "
      "Output size is reported, not yet a target.")
    w("")
    w("| file | CPU throughput ratio | ratio of medians | wall ratio | RSS ratio | yasuo sys % "
      "| output ratio | gzip ratio | targets |")
    w("|---|--:|--:|--:|--:|--:|--:|--:|:-:|")
    all_met = True
    for label, _ in files:
        y = results.get((label, "yasuo"))
        e = results.get((label, "esbuild"))
        if not y or not e or "failed" in y or "failed" in e:
            w(f"| {label} | | | | | | | not measured |")
            all_met = False
            continue
        thr = paired_ratio(e["samples"], y["samples"], 1)
        wall = paired_ratio(e["samples"], y["samples"], 0)
        of_medians = e["cpu"] / y["cpu"]
        rss = y["rss"] / e["rss"]
        share = y["sys_share"]
        missed = []
        if thr < MIN_CPU_RATIO:
            missed.append("CPU")
        if rss > MAX_RSS_RATIO:
            missed.append("RSS")
        if label in SYS_SHARE_FILES and share > MAX_SYS_SHARE:
            missed.append("sys")
        all_met = all_met and not missed
        w(f"| {label} | {thr:.2f}x | {of_medians:.2f}x | {wall:.2f}x | {rss:.2f} | {share * 100:.0f} "
          f"| {y['out'] / e['out']:.2f} | {y['gzip'] / e['gzip']:.2f} "
          f"| {'missed: ' + ', '.join(missed) if missed else 'met'} |")
    w("")
    w("CPU throughput ratio and wall ratio: esbuild's time over yasuo's (above 1: yasuo faster), "
      "the median over the rounds of the ratio within each round, where the two tools ran one "
      "right after the other on the same input; the machine's speed drifts from minute to "
      "minute, and a ratio taken within a round cancels most of that drift. Ratio of medians: "
      "esbuild's median CPU time over yasuo's, for comparison. "
      "RSS, output and gzip ratios: yasuo's over esbuild's (below 1: yasuo smaller).")
    w("")
    w(f"Targets met on every file: {'yes' if all_met else 'no'}.")
    w("")
    w("## Time per MB and start-up")
    w("")
    flat = [(label, results.get((label, "yasuo"))) for label in FLAT_FILES]
    flat = [(label, r) for label, r in flat if r and "failed" not in r]
    if len(flat) == len(FLAT_FILES):
        for label, r in flat:
            w(f"- {label}: {r['ms_per_mb']:.2f} CPU ms per MB.")
        per_mb = [r["ms_per_mb"] for _, r in flat]
        spread = max(per_mb) / min(per_mb)
        verdict = "met" if spread <= MAX_FLAT_SPREAD else "missed"
        w(f"- Largest over smallest: {spread:.2f} (target at most {MAX_FLAT_SPREAD}): {verdict}.")
    else:
        w(f"- Time per MB not measured: needs {', '.join(FLAT_FILES)}.")
    y, t = startup["yasuo (empty file)"], startup["/bin/true"]
    diff = (y["cpu"] - t["cpu"]) * 1000
    verdict = "met" if diff <= MAX_STARTUP_MS else "missed"
    w(f"- Start-up, {y['runs']} runs each, interleaved: yasuo on an empty file "
      f"{y['cpu'] * 1000:.2f} CPU ms ({y['wall'] * 1000:.2f} ms wall, {y['rss'] / 1024:.1f} MiB), "
      f"`/bin/true` {t['cpu'] * 1000:.2f} CPU ms ({t['wall'] * 1000:.2f} ms wall); "
      f"difference {diff:.2f} ms (target at most {MAX_STARTUP_MS}): {verdict}.")
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--runs", type=int, default=11,
                    help="timed runs per file for yasuo and esbuild (11)")
    # terser needs tens of seconds on the largest file: few runs keep the benchmark short.
    ap.add_argument("--terser-runs", type=int, default=3, help="timed runs per file for terser (3)")
    ap.add_argument("--out", help="write the Markdown table here instead of standard output")
    ap.add_argument("--only", nargs="+", metavar="NAME", help="only these corpus files")
    ap.add_argument("--no-terser", action="store_true", help="leave terser out")
    ap.add_argument("--yasuo", help="yasuo binary to measure (default: build build-release/)")
    ap.add_argument("--notes", help="a Markdown file appended to the report")
    args = ap.parse_args()

    subprocess.run([os.path.join(ROOT, "scripts", "fetch-corpus.sh")], check=True,
                   stdout=sys.stderr)
    files = []
    for label, rel in CORPUS:
        if args.only and label not in args.only:
            continue
        path = os.path.join(corpus_dir(), "node_modules", rel)
        if not os.path.isfile(path):
            log(f"skipping {label}: {path} is missing")
            continue
        files.append((label, path))
    for label, path in generated_files():
        if not args.only or label in args.only:
            files.append((label, path))
    if not files:
        sys.exit("no corpus files")

    esbuild, terser = install_tools()
    revision = git_revision()  # of the sources the binary is built from
    if args.yasuo:
        yasuo = os.path.abspath(args.yasuo)
        revision += " (sources; the binary was given with --yasuo)"
    else:
        yasuo = build_yasuo()
    tools = make_tools(yasuo, esbuild, terser, not args.no_terser)
    node_version = subprocess.run(["node", "--version"], capture_output=True,
                                  text=True).stdout.strip()

    load_before = loadavg()
    if args.runs < 1 or args.terser_runs < 1:
        sys.exit("--runs and --terser-runs must be at least 1")
    measure_exe = build_measure()
    results = measure(measure_exe, tools, files, args.runs, args.terser_runs, esbuild)
    startup = measure_startup(measure_exe, yasuo, max(31, 3 * args.runs))
    load_after = loadavg()
    text = report(results, files, tools, args.runs, args.terser_runs, yasuo, revision,
                  load_before, load_after, node_version, startup)
    if args.notes:
        with open(args.notes) as f:
            text += "\n" + f.read()
    if args.out:
        with open(args.out, "w") as f:
            f.write(text)
        log(f"wrote {args.out}")
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
