#!/usr/bin/python3
"""One line per build: how many of its Windows-level tests ran and passed, and
each one that could not run here, by name with its reason. Fails when no
Windows-level test ran in any build, so a machine that can start no Windows
program never passes the test command.
  windows_summary.py [--subset] LABEL BUILD_DIR [LABEL BUILD_DIR ...]
With --subset the run selected some tests only: those with no result in the
report are counted as not selected instead of listed as not run.
BUILD_DIR holds windows_tests.txt (written at configure time) and ctest.xml
(ctest's JUnit report)."""
import os
import sys
import xml.etree.ElementTree as ET


def reason_of(case):
    out = case.findtext("system-out") or ""
    for line in out.splitlines():
        if "SKIPPED:" in line:
            return line.split("SKIPPED:", 1)[1].strip()
    skipped = case.find("skipped")
    if skipped is not None and skipped.get("message"):
        return skipped.get("message")
    return "not run (a test it depends on failed or could not run)"


def summarise(label, build, subset=False):
    names_file = os.path.join(build, "windows_tests.txt")
    report = os.path.join(build, "ctest.xml")
    if not os.path.exists(names_file):
        print(f"{label}: not configured ({names_file} missing)")
        return 0, 1
    names = [n for n in open(names_file).read().split() if n]
    known = {}
    known_file = os.path.join(build, "known_failures.txt")
    if os.path.exists(known_file):
        for line in open(known_file).read().splitlines():
            if line.strip():
                name, _, why = line.partition(" ")
                known[name] = why
    cases = {}
    if os.path.exists(report):
        for case in ET.parse(report).getroot().iter("testcase"):
            cases[case.get("name")] = case
    ran = passed = unselected = 0
    failed, missing = [], []
    for name in names:
        case = cases.get(name)
        status = case.get("status") if case is not None else None
        if status == "run":
            ran += 1
            passed += 1
        elif status == "fail":
            ran += 1
            failed.append(name)
        elif case is None and subset:
            unselected += 1
        elif name in known:
            missing.append((name, "known failure, not counted: " + known[name]))
        else:
            missing.append((name, reason_of(case) if case is not None else "not run (no result)"))
    print(f"{label}: {ran} of {len(names)} Windows-level tests ran, {passed} passed"
          + (f", {len(failed)} failed: {' '.join(failed)}" if failed else "")
          + (f" ({unselected} not selected)" if unselected else ""))
    for name, why in missing:
        print(f"  could not run: {name}: {why}")
    return ran, 1 if failed else 0


def main(args):
    subset = bool(args) and args[0] == "--subset"
    if subset:
        args = args[1:]
    if len(args) < 2 or len(args) % 2:
        print(__doc__, file=sys.stderr)
        return 2
    total = 0
    for label, build in zip(args[0::2], args[1::2]):
        ran, _ = summarise(label, build, subset)
        total += ran
    if total == 0:
        print("FAIL: no Windows-level test ran on this machine: no Windows program of any build could start")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
