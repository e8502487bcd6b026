#!/usr/bin/env python3
"""Times whole commands interleaved: each round runs every command once, in turn, so that a change
in the machine's load falls on all of them alike. Two rounds warm up; then the median, quartiles
and minimum of each in milliseconds.

Usage: interleaved.py ROUNDS NAME=COMMAND...
"""
import statistics
import subprocess
import sys
import time

rounds = int(sys.argv[1])
commands = [argument.split("=", 1) for argument in sys.argv[2:]]
times = {name: [] for name, _ in commands}
for round_number in range(rounds + 2):
    for name, command in commands:
        start = time.perf_counter()
        subprocess.run(command, shell=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        if round_number >= 2:
            times[name].append((time.perf_counter() - start) * 1000)
for name, _ in commands:
    t = sorted(times[name])
    print(f"{name}: median {statistics.median(t):.1f} ms, quartiles {t[len(t) // 4]:.1f} to "
          f"{t[3 * len(t) // 4]:.1f} ms, min {t[0]:.1f} ms ({len(t)} runs)")
