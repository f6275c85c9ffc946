#!/usr/bin/env python3
"""Processor time per equation of quadratic-cli --check against qalc, side by side.

Both solve the same 200 quadratic equations (seeded, with integer and decimal
coefficients, full and incomplete). Each cost is taken as a difference, so that start-up
is left out: qalc -t -f FILE with the 200 solve(...) lines minus qalc with a file of one
line; quadratic-cli --check with the 200 cycled to --lines cases minus an empty input.
The runs alternate, each processor time (user + system) comes from the kernel's
accounting of the child, and the medians over --rounds rounds are used. Prints the
microseconds per equation of both and the ratio qalc/ours. Without qalc (the Debian
package of that name) only our figure is printed.

    bench/cli_vs_qalc.py [BUILD_DIR] [--lines N] [--rounds N]

BUILD_DIR (default: build/ of the source tree) must hold bin/quadratic-cli.
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

SOURCE_DIR = Path(__file__).resolve().parent.parent
EQUATIONS = 200


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build_dir", nargs="?", default=SOURCE_DIR / "build", type=Path,
                        help="the build directory (default: build/ of the source tree)")
    parser.add_argument("--lines", type=int, default=200_000,
                        help="cases given to quadratic-cli --check (default: 200000)")
    parser.add_argument("--rounds", type=int, default=5,
                        help="alternating rounds of all four runs (default: 5)")
    return parser.parse_args()


def equations():
    source = random.Random(2026)

    def coefficient():
        if source.random() < 0.6:
            return str(source.randint(1, 99))
        return f"{source.randint(0, 99)}.{source.randint(1, 99)}"

    result = []
    for i in range(EQUATIONS):
        a = source.choice(["", "-", "2", "3", coefficient()])
        b = source.choice("+-") + coefficient()
        c = source.choice("+-") + coefficient()
        result.append(f"{a}x^2{b}x=0" if i % 5 == 0 else f"{a}x^2{b}x{c}=0")
    return result


def processor_seconds(command, input_path):
    """Runs `command` with `input_path` as its standard input; user + system time."""
    with open(input_path, "rb") as stdin:
        process = subprocess.Popen(command, stdin=stdin, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{command[0]} failed with exit status {process.returncode}")
    return usage.ru_utime + usage.ru_stime


def main():
    arguments = parse_arguments()
    cli = arguments.build_dir / "bin" / "quadratic-cli"
    if not cli.is_file():
        sys.exit(f"{cli} is missing: cmake --build {arguments.build_dir} --target quadratic-cli")
    qalc = shutil.which("qalc")
    if qalc is None:
        print("qalc is not installed (Debian package qalc): timing quadratic-cli alone")

    texts = equations()
    with tempfile.TemporaryDirectory(prefix="cli_vs_qalc_") as scratch:
        scratch = Path(scratch)
        files = {
            "cases": "".join(f"{i % 7}\t{texts[i % EQUATIONS]}\n" for i in range(arguments.lines)),
            "empty": "",
            "solves": "".join(f"solve({text})\n" for text in texts),
            "one solve": f"solve({texts[0]})\n",
        }
        for name, text in files.items():
            (scratch / name).write_text(text)

        runs = {"cases": [str(cli), "--check"], "empty": [str(cli), "--check"]}
        if qalc is not None:
            # -t: the result alone; -f: the lines of the file (standard input stays empty).
            runs["solves"] = [qalc, "-t", "-f", str(scratch / "solves")]
            runs["one solve"] = [qalc, "-t", "-f", str(scratch / "one solve")]
        times = {name: [] for name in runs}
        for _ in range(arguments.rounds):
            for name, command in runs.items():
                input_path = scratch / (name if command[0] == str(cli) else "empty")
                times[name].append(processor_seconds(command, input_path))

    median = {name: statistics.median(values) for name, values in times.items()}
    ours = (median["cases"] - median["empty"]) / arguments.lines
    print(f"quadratic-cli --check: {ours * 1e6:.3f} µs per equation "
          f"({arguments.lines} cases {median['cases']:.3f} s, empty input "
          f"{median['empty']:.3f} s; medians of {arguments.rounds})")
    if qalc is None:
        return
    theirs = (median["solves"] - median["one solve"]) / (EQUATIONS - 1)
    print(f"qalc -t -f:            {theirs * 1e6:.3f} µs per equation "
          f"({EQUATIONS} solves {median['solves']:.3f} s, one solve "
          f"{median['one solve']:.3f} s; medians of {arguments.rounds})")
    print(f"ratio qalc/ours:       {theirs / ours:.0f}")


if __name__ == "__main__":
    main()
