#!/usr/bin/env python3
"""Mutation run over the game rules: finds behaviours no test pins down.

Each mutant changes one line of a game/*.cpp file (a comparison or arithmetic operator, a
constant, a dropped statement, true/false swapped). The tree is copied into a scratch folder per
worker (the checkout is never touched); each mutant is written there, tests_game and tests_tools
are rebuilt and run with a timeout, and the original file is put back. A mutant that builds and
passes every test is a survivor: either an equivalent change or a gap in the tests.

    tools/mutate.py --list                      # print the mutants, run nothing
    tools/mutate.py --sample 300 --jobs 4       # a seeded sample of 300 mutants
    tools/mutate.py game/balls.cpp game/kol_bomb.cpp
    tools/mutate.py --retry /tmp/vorlix-mutants/survivors.txt   # the survivors of a run again

Results go to SCRATCH/results.tsv (one line per mutant) and survivors to SCRATCH/survivors.txt.
"""

import argparse
import concurrent.futures
import os
import pathlib
import queue
import random
import re
import shutil
import subprocess
import sys
import threading

ROOT = pathlib.Path(__file__).resolve().parent.parent
TEST_PROGRAMS = ["tests_game", "tests_tools"]

# Binary operators are written with a space either side, so these never meet template brackets,
# shifts or arrows.
OPERATOR_SWAPS = [
    (" < ", [" <= "]),
    (" <= ", [" < "]),
    (" > ", [" >= "]),
    (" >= ", [" > "]),
    (" == ", [" != "]),
    (" != ", [" == "]),
    (" && ", [" || "]),
    (" || ", [" && "]),
    (" + ", [" - "]),
    (" - ", [" + "]),
    (" * ", [" / "]),
    (" / ", [" * "]),
    (" += ", [" -= "]),
    (" -= ", [" += "]),
    (" *= ", [" /= "]),
    (" /= ", [" *= "]),
]
WORD_SWAPS = [("true", "false"), ("false", "true")]
NUMBER = re.compile(r"(?<![\w.])(\d+\.\d*|\.\d+|\d+)(f?)(?![\w.])")
STRING_OR_CHAR = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'')
# A statement on one line worth dropping: a call or an assignment, not a declaration or a jump.
DROPPABLE = re.compile(r"^\s*[\w.\[\]>()-]+(\s*[-+*/]?=\s*.+|\(.*\)|\+\+|--);\s*$")
DECLARATION = re.compile(r"^\s*(const\s+|static\s+|constexpr\s+)*[\w:<>]+[\s&*]+\w+\s*(=|\{|;)")


class Mutant:
    def __init__(self, path, line_no, original, mutated, what):
        self.path, self.line_no, self.original, self.mutated, self.what = (
            path, line_no, original, mutated, what)

    def label(self):
        return f"{self.path}:{self.line_no}: {self.what}"


def code_part(line):
    """The line without its comment and with string literals blanked (same length)."""
    blanked = STRING_OR_CHAR.sub(lambda m: '"' + " " * (len(m.group()) - 2) + '"', line)
    cut = blanked.find("//")
    return blanked if cut < 0 else blanked[:cut]


def number_variants(text, suffix):
    if "." in text:
        value = float(text)
        out = [value * 2] if value != 0 else [1.0]
        return [repr(v) + suffix for v in out]
    value = int(text)
    out = [value + 1] + ([value - 1] if value > 0 else [])
    return [str(v) + suffix for v in out]


def line_mutants(path, line_no, line):
    code = code_part(line)
    stripped = code.strip()
    if not stripped or stripped.startswith("#") or "static_assert" in code:
        return
    for token, replacements in OPERATOR_SWAPS:
        start = code.find(token)
        while start >= 0:
            for repl in replacements:
                yield Mutant(path, line_no, line,
                             line[:start] + repl + line[start + len(token):],
                             f"'{token.strip()}' -> '{repl.strip()}'")
            start = code.find(token, start + 1)
    for word, repl in WORD_SWAPS:
        for m in re.finditer(rf"\b{word}\b", code):
            yield Mutant(path, line_no, line, line[:m.start()] + repl + line[m.end():],
                         f"{word} -> {repl}")
    for m in NUMBER.finditer(code):
        # Array sizes and indices in brackets mostly just fail to build or read out of range.
        if code[:m.start()].rstrip().endswith("["):
            continue
        for repl in number_variants(m.group(1), m.group(2)):
            yield Mutant(path, line_no, line, line[:m.start()] + repl + line[m.end():],
                         f"{m.group()} -> {repl}")
    if DROPPABLE.match(code) and not DECLARATION.match(code) and not re.match(
            r"^\s*(return|break|continue|case|default)\b", code):
        indent = line[:len(line) - len(line.lstrip())]
        yield Mutant(path, line_no, line, indent + ";\n", "statement dropped")


def all_mutants(files):
    for path in files:
        lines = (ROOT / path).read_text().splitlines(keepends=True)
        in_block_comment = False
        for index, line in enumerate(lines):
            if in_block_comment:
                in_block_comment = "*/" not in line
                continue
            if line.lstrip().startswith("/*"):
                in_block_comment = "*/" not in line
                continue
            yield from line_mutants(path, index + 1, line)


def run(cmd, cwd, timeout, env):
    try:
        done = subprocess.run(cmd, cwd=cwd, env=env, timeout=timeout, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True)
        return done.returncode, done.stdout
    except subprocess.TimeoutExpired:
        return None, ""


class Worker:
    def __init__(self, scratch, number, build_jobs, timeout):
        # The build lies inside the copy as in a checkout, so ccache (with CCACHE_BASEDIR) finds
        # the checkout's own objects.
        self.home = scratch / f"w{number}"
        self.src, self.build = self.home, self.home / "build"
        self.build_jobs, self.timeout = build_jobs, timeout
        self.env = dict(os.environ, SDL_AUDIODRIVER="dummy", CCACHE_BASEDIR=str(self.home),
                        CCACHE_NOHASHDIR="1")

    def prepare(self, tracked):
        if self.home.exists():
            shutil.rmtree(self.home)
        for rel in tracked:
            target = self.src / rel
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(ROOT / rel, target)
        self.build.mkdir(parents=True, exist_ok=True)
        code, out = run(["cmake", "-S", str(self.src), "-B", str(self.build),
                         "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"], self.home, 600, self.env)
        if code != 0:
            sys.exit(f"configure failed in {self.build}:\n{out}")
        # tests_tools reads the sample data; it is made once from the unmutated tree.
        if self.make("gdata")[0] != 0:
            sys.exit(f"the unmutated tree does not build in {self.build}")
        if self.test() != "survived":
            sys.exit(f"the unmutated tree fails its tests in {self.build}")

    def make(self, *extra_targets):
        return run(["cmake", "--build", str(self.build), f"-j{self.build_jobs}", "--target",
                    *TEST_PROGRAMS, *extra_targets], self.home, 900, self.env)

    def test(self):
        for program in TEST_PROGRAMS:
            code, _ = run([str(self.build / "tests" / program), "--gtest_brief=1"],
                          self.build / "tests", self.timeout, self.env)
            if code is None:
                return "timeout"
            if code != 0:
                return f"killed by {program}"
        return "survived"

    def try_mutant(self, mutant):
        file = self.src / mutant.path
        original = file.read_text()
        lines = original.splitlines(keepends=True)
        lines[mutant.line_no - 1] = mutant.mutated
        file.write_text("".join(lines))
        try:
            code, _ = self.make()
            return "stillborn" if code != 0 else self.test()
        finally:
            file.write_text(original)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("files", nargs="*", help="game sources to mutate (default game/*.cpp)")
    parser.add_argument("--list", action="store_true", help="print the mutants and stop")
    parser.add_argument("--sample", type=int, help="run a seeded sample of this many mutants")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--retry", type=pathlib.Path,
                        help="run only the mutants listed in a survivors file of an earlier run")
    parser.add_argument("--jobs", type=int, default=4, help="parallel workers (at most 4)")
    parser.add_argument("--build-jobs", type=int, default=1, help="make jobs per worker")
    parser.add_argument("--timeout", type=int, default=60, help="seconds per test program")
    parser.add_argument("--scratch", type=pathlib.Path, default=pathlib.Path("/tmp/vorlix-mutants"))
    args = parser.parse_args()

    files = args.files or sorted(str(p.relative_to(ROOT)) for p in (ROOT / "game").glob("*.cpp"))
    files = [str(pathlib.Path(f).resolve().relative_to(ROOT)) if pathlib.Path(f).is_absolute()
             else f for f in files]
    mutants = list(all_mutants(files))
    if args.retry:
        wanted = {line.rstrip("\n") for line in args.retry.read_text().splitlines()}
        mutants = [m for m in mutants if f"{m.label()} | {m.mutated.strip()}" in wanted]
    elif args.sample and args.sample < len(mutants):
        mutants = sorted(random.Random(args.seed).sample(mutants, args.sample),
                         key=lambda m: (m.path, m.line_no))
    if args.list:
        for m in mutants:
            print(m.label(), "|", m.mutated.strip())
        print(f"{len(mutants)} mutants", file=sys.stderr)
        return

    tracked = subprocess.run(["git", "ls-files", "-co", "--exclude-standard"], cwd=ROOT,
                             check=True, stdout=subprocess.PIPE, text=True).stdout.split()
    tracked = [t for t in tracked if (ROOT / t).is_file()]
    jobs = max(1, min(args.jobs, 4))
    args.scratch.mkdir(parents=True, exist_ok=True)
    workers = [Worker(args.scratch, n, args.build_jobs, args.timeout) for n in range(jobs)]
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        list(pool.map(lambda w: w.prepare(tracked), workers))

    idle = queue.Queue()
    for w in workers:
        idle.put(w)
    lock = threading.Lock()
    results_path, survivors_path = args.scratch / "results.tsv", args.scratch / "survivors.txt"
    results_path.write_text("")
    counts = {}

    def one(mutant):
        worker = idle.get()
        try:
            outcome = worker.try_mutant(mutant)
        finally:
            idle.put(worker)
        with lock:
            key = outcome.split(" by ")[0]
            counts[key] = counts.get(key, 0) + 1
            with results_path.open("a") as out:
                out.write(f"{outcome}\t{mutant.label()}\t{mutant.mutated.strip()}\n")
            done = sum(counts.values())
            print(f"[{done}/{len(mutants)}] {outcome}: {mutant.label()}", flush=True)
        return mutant, outcome

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = list(pool.map(one, mutants))
    survivors = [m for m, outcome in results if outcome == "survived"]
    survivors_path.write_text("".join(f"{m.label()} | {m.mutated.strip()}\n" for m in survivors))
    print(", ".join(f"{k}: {v}" for k, v in sorted(counts.items())))
    print(f"{len(survivors)} survivors listed in {survivors_path}")


if __name__ == "__main__":
    main()
