#!/usr/bin/env python3
"""Runs clang-tidy on the given source files, several files to one compiler run.

Most of a file's lint time goes to parsing and matching the Qt and standard headers it includes, the same for
every file of a target. So the files of a target are joined into units of a few files each, with #line
directives between them, and each unit is linted once: the checks, the analyzer included, see every function
as part of the main file, as they would alone. Findings are reported at their own file and line. A unit whose
files clash when joined (two helpers of the same name, say) is split in two until they no longer do.

usage: lint-units.py BUILD_DIR JOBS FILE...
"""

import json
import os
import re
import shlex
import signal
import subprocess
import sys
import threading
from concurrent.futures import ThreadPoolExecutor

FILES_PER_UNIT = 8
TIDY = ["clang-tidy", "--quiet", "--extra-arg=-Wno-ignored-optimization-argument"]
NOISE = re.compile(r"^\d+ warnings? (and \d+ errors? )?generated\.$|^Suppressed \d+ warnings|^Use -header-filter|"
                   r"^Error while processing ")
FINDING = re.compile(r"^.*?:\d+:\d+: (warning|error): ")
running, running_lock = set(), threading.Lock()


def stop(signum, frame):
    """Ends the runs under way too, which would otherwise finish their units for no one."""
    with running_lock:
        for process in running:
            process.kill()
    os._exit(128 + signum)


def main():
    build, jobs = os.path.abspath(sys.argv[1]), int(sys.argv[2])
    files = [os.path.abspath(f) for f in sys.argv[3:]]
    commands = {entry["file"]: entry for entry in json.load(open(os.path.join(build, "compile_commands.json")))}
    missing = [f for f in files if f not in commands]
    if missing:
        sys.exit("lint: not built by any target: " + " ".join(missing))

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    units_dir = os.path.join(build, "lint-units")
    os.makedirs(units_dir, exist_ok=True)
    units = make_units(files, commands, units_dir)
    # The biggest first, so that no long unit starts last.
    units.sort(key=lambda unit: -sum(os.path.getsize(f) for f in unit["files"]))
    with ThreadPoolExecutor(jobs) as pool:
        reports = list(pool.map(lambda unit: lint_unit(unit, commands), units))
    # A header's findings come once from each unit that includes it.
    findings = {}
    for report in reports:
        for block in blocks(report):
            findings.setdefault(block[0], block)
    for key in sorted(findings):
        print("\n".join(findings[key]))
    sys.exit(1 if findings else 0)


def blocks(lines):
    """Splits a report into findings, each its first line and the notes and source lines that follow it."""
    result = []
    for line in lines:
        if FINDING.match(line) or not result:
            result.append([line])
        else:
            result[-1].append(line)
    return result


def flags_of(entry):
    """The compile command of an entry without its source and output, which files of one target share."""
    words = shlex.split(entry["command"])
    kept, skip = [], False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-c"):
            skip = True
        elif word != entry["file"]:
            kept.append(word)
    return kept


def make_units(files, commands, units_dir):
    by_flags = {}
    for f in sorted(files):
        by_flags.setdefault((commands[f]["directory"], tuple(flags_of(commands[f]))), []).append(f)
    units = []
    for (directory, flags), group in by_flags.items():
        count = -(-len(group) // FILES_PER_UNIT)
        for index in range(count):
            chunk = group[index::count]
            path = os.path.join(units_dir, f"unit{len(units)}.cpp")
            units.append({"path": path, "files": chunk, "directory": directory, "flags": list(flags)})
            write_unit(units[-1])
    return units


def write_unit(unit):
    """Joins the files; records, for each, the line of the unit at which it starts."""
    text, starts, line = [], [], 1
    for f in unit["files"]:
        with open(f, encoding="utf-8") as source:
            content = source.read()
        if not content.endswith("\n"):
            content += "\n"
        text.append(f'#line 1 "{f}"\n')
        starts.append((line + 1, f))
        text.append(content)
        line += 1 + content.count("\n")
    unit["starts"] = starts
    with open(unit["path"], "w", encoding="utf-8") as out:
        out.write("".join(text))


def run_tidy(path, directory, flags, extra=()):
    command = TIDY + [f"--extra-arg={arg}" for arg in extra] + [path, "--"] + flags[1:]
    with subprocess.Popen(command, cwd=directory, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True) as process:
        with running_lock:
            running.add(process)
        output = process.communicate()[0]
        with running_lock:
            running.discard(process)
    return [line for line in output.splitlines() if line and not NOISE.match(line)]


def lint_unit(unit, commands):
    if len(unit["files"]) == 1:
        f = unit["files"][0]
        return run_tidy(f, commands[f]["directory"], flags_of(commands[f]))
    # Quoted includes are found beside the file that names them.
    dirs = sorted({os.path.dirname(f) for f in unit["files"]})
    quote_dirs = [arg for d in dirs for arg in ("-iquote", d)]
    lines = run_tidy(unit["path"], unit["directory"], unit["flags"], quote_dirs)
    if not any("[clang-diagnostic-error]" in line for line in lines):
        return [relocate(line, unit) for line in lines]
    # The files clash when joined (two helpers of one name, say): each half is linted on its own.
    half = len(unit["files"]) // 2
    lines = []
    for suffix, files in (("a", unit["files"][:half]), ("b", unit["files"][half:])):
        part = dict(unit, files=files, path=unit["path"].removesuffix(".cpp") + suffix + ".cpp")
        write_unit(part)
        lines += lint_unit(part, commands)
    return lines


def relocate(line, unit):
    """Turns a position in the unit into the position in the file it came from."""
    match = re.match(r"^(.*?):(\d+):(\d+): (.*)$", line)
    if not match or os.path.abspath(os.path.join(unit["directory"], match[1])) != unit["path"]:
        return line
    number = int(match[2])
    start, f = max((s for s in unit["starts"] if s[0] <= number), key=lambda s: s[0])
    return f"{f}:{number - start + 1}:{match[3]}: {match[4]}"


if __name__ == "__main__":
    main()
