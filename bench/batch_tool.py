#!/usr/bin/env python3
"""Whole-process times of the batch tool beside its yardsticks, measured side by side in one
run, each pair taking turns so that both meet the same load of the machine:

- `tolvanta-cli calc` of the weighing example against a bare `python3 -S -c 0`;
- `tolvanta-cli mc` of the mass calibration example of JCGM 101 9.3 at 10^6 trials against
  the same Monte Carlo method in plain numpy (mc_numpy_reference.py beside this script).

Prints the median of each and the two ratios. Run it with a python3 that has numpy; that
interpreter is also the one started bare:

    python3 bench/batch_tool.py [BUILD_FOLDER] [ROUNDS]
"""
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def elapsed(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def side_by_side(first, second, rounds):
    times = ([], [])
    for _ in range(rounds):
        for command, measured in zip((first, second), times):
            measured.append(elapsed(command))
    return statistics.median(times[0]), statistics.median(times[1])


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    cli = os.path.join(build, "app", "tolvanta-cli")
    examples = os.path.join(ROOT, "resources", "examples", "Приклади")
    weighing = os.path.join(examples, "Просте зважування.json")
    mass = os.path.join(examples, "JCGM101_Калібрування маси.json")
    python = sys.executable

    calc, bare = side_by_side([cli, "calc", weighing, "--json"], [python, "-S", "-c", "0"],
                              rounds)
    mc, numpy = side_by_side(
        [cli, "mc", mass, "--json", "--trials", "1000000", "--seed", "1"],
        [python, os.path.join(HERE, "mc_numpy_reference.py"), "1000000", "1"],
        max(3, rounds // 10))

    print(f"{os.cpu_count()} cores, {python}")
    print(f"calc of the weighing example  {calc * 1e3:8.2f} ms   "
          f"python3 -S -c 0  {bare * 1e3:8.2f} ms   ratio {calc / bare:.3f} (goal < 0.5)")
    print(f"mc of JCGM 101 9.3, 10^6      {mc * 1e3:8.2f} ms   "
          f"numpy            {numpy * 1e3:8.2f} ms   ratio {mc / numpy:.3f} (goal <= 0.15)")


if __name__ == "__main__":
    main()
