#!/usr/bin/env python3
"""Times the start-up of the program against a bare Qt window with the same controls.

Runs bin/startup_quadratic (the program's own start-up) and bin/startup_bare (the same
window from stock Qt widgets) alternately from a scratch directory holding a copy of fon.bmp.
Both end right after their window's first paint. Each run is timed from spawn to exit, and
its peak resident memory and processor time come from the kernel's accounting of the child.
Prints the medians, the medians of the ratios ours/bare of each pair and the interquartile ranges.

    bench/startup.py [BUILD_DIR] [--pairs N] [--warmup N] [--platform offscreen|xcb]

BUILD_DIR (default: build/ of the source tree) must already hold both executables:
cmake --build BUILD_DIR --target startup_quadratic startup_bare
"""

import argparse
import os
import shutil
import signal
import statistics
import sys
import tempfile
import threading
import time
from pathlib import Path

SOURCE_DIR = Path(__file__).resolve().parent.parent
PROGRAMS = ("startup_quadratic", "startup_bare")
# A run that has not painted by then is stuck; it is killed and the benchmark stops.
TIMEOUT_SECONDS = 60


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build_dir", nargs="?", default=SOURCE_DIR / "build", type=Path,
                        help="the build directory (default: build/ of the source tree)")
    parser.add_argument("--pairs", type=int, default=200,
                        help="timed runs of each program, alternating (default: 200)")
    parser.add_argument("--warmup", type=int, default=5,
                        help="untimed pairs before them (default: 5)")
    parser.add_argument("--platform", choices=("offscreen", "xcb"), default="offscreen",
                        help="Qt platform; xcb needs an X display in DISPLAY (default: offscreen)")
    arguments = parser.parse_args()
    if arguments.pairs < 1 or arguments.warmup < 0:
        parser.error("--pairs must be at least 1 and --warmup not negative")
    if arguments.platform == "xcb" and not os.environ.get("DISPLAY"):
        parser.error("--platform xcb needs DISPLAY set to a running X server")
    return arguments


def kill_stuck(pid):
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def run_once(executable, environment):
    """Returns the seconds from spawn to exit, the processor seconds and the peak resident set in
    KiB of one run, started in the current directory with its output discarded."""
    with open(os.devnull, "wb") as sink:
        actions = [(os.POSIX_SPAWN_DUP2, sink.fileno(), 1), (os.POSIX_SPAWN_DUP2, sink.fileno(), 2)]
        start = time.perf_counter()
        pid = os.posix_spawn(executable, [executable], environment, file_actions=actions)
        watchdog = threading.Timer(TIMEOUT_SECONDS, kill_stuck, (pid,))
        watchdog.start()
        _, status, usage = os.wait4(pid, 0)
        elapsed = time.perf_counter() - start
        watchdog.cancel()
    code = os.waitstatus_to_exitcode(status)
    if code == -signal.SIGKILL:
        sys.exit(f"{executable} did not paint its window within {TIMEOUT_SECONDS} s")
    if code != 0:
        sys.exit(f"{executable} failed (status {code}); "
                 f"run it from a directory holding fon.bmp to see why")
    # Linux reports ru_maxrss in KiB.
    return elapsed, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def quartiles(values):
    q1, median, q3 = statistics.quantiles(values, n=4, method="inclusive")
    return q1, median, q3


def describe(name, values, unit, scale):
    q1, median, q3 = quartiles(values)
    return f"{name:<18} {median * scale:8.1f} {unit}   IQR {q1 * scale:.1f}-{q3 * scale:.1f}"


def ratio_line(name, ours, bare):
    ratios = [a / b for a, b in zip(ours, bare)]
    q1, median, q3 = quartiles(ratios)
    verdict = "ok" if median <= 1.07 else "ABOVE 1.07"
    return f"{name:<18} {median:8.3f}      IQR {q1:.3f}-{q3:.3f}   {verdict}"


def main():
    arguments = parse_arguments()
    build_dir = arguments.build_dir.resolve()
    executables = [build_dir / "bin" / name for name in PROGRAMS]
    for executable in executables:
        if not os.access(executable, os.X_OK):
            sys.exit(f"{executable} not found; build it first: "
                     f"cmake --build {arguments.build_dir} --target {' '.join(PROGRAMS)}")

    environment = dict(os.environ, QT_QPA_PLATFORM=arguments.platform)
    results = {name: ([], [], []) for name in PROGRAMS}
    previous = os.getcwd()
    with tempfile.TemporaryDirectory(prefix="quadratic-startup-") as directory:
        shutil.copy(SOURCE_DIR / "assets" / "fon.bmp", directory)
        # The program reads its picture from its current directory, which it inherits.
        os.chdir(directory)
        try:
            for index in range(arguments.warmup + arguments.pairs):
                # Alternate which one goes first, so that neither always follows the other.
                order = executables if index % 2 == 0 else executables[::-1]
                for executable in order:
                    measured = run_once(str(executable), environment)
                    if index >= arguments.warmup:
                        for values, value in zip(results[executable.name], measured):
                            values.append(value)
        finally:
            os.chdir(previous)

    ours_times, ours_cpu, ours_peaks = results["startup_quadratic"]
    bare_times, bare_cpu, bare_peaks = results["startup_bare"]
    print(f"{arguments.pairs} pairs on {arguments.platform}, medians and interquartile ranges:")
    print(describe("time ours", ours_times, "ms ", 1000))
    print(describe("time bare", bare_times, "ms ", 1000))
    print(describe("peak RSS ours", ours_peaks, "KiB", 1))
    print(describe("peak RSS bare", bare_peaks, "KiB", 1))
    print(ratio_line("time ours/bare", ours_times, bare_times))
    print(ratio_line("RSS ours/bare", ours_peaks, bare_peaks))
    # Processor time suffers less than wall time from other load on the machine.
    print(ratio_line("CPU ours/bare", ours_cpu, bare_cpu))


if __name__ == "__main__":
    main()
