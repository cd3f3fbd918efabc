#!/usr/bin/env python3
"""The plug-ins' part of a typical request: how much of its processor time the hub and the
number control spend themselves, the host's functions they call counted as the simulator's.

Runs hub_bench's typical_request_from_in (or the benchmark that --bench names, such as
request_kind_from_in/kind:3/fields:) for each field count under `perf record` (processor
clock, call chains unwound from DWARF), and gives each sample of the timed loop (a call chain
through the benchmark function, the building of its scene left out) to the
nearest frame of ours: a `.tkp` file is the plug-ins', the simulator or the benchmark is the
simulator's; the runtime libraries' and the kernel's frames go to whoever called them. The
plug-ins' share of those samples, of the processor time a request takes in the same benchmark
run without the profiler (whose unwinding slows the run it samples), is their part of one
request.

Each field count is measured in several rounds (each its own process, as the machine may run one
process faster than the next); the last line of each gives the least and the median.

Usage: bench/hub/plugin_part.py [--rounds=N] [--bench=NAME] [--frequency=HZ] BUILD_DIR [FIELDS...]
       (default 3 rounds, 10 1000 10000 fields; needs perf)
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import perf_share  # noqa: E402

FREQUENCY = 4000  # samples per processor second (--frequency)


BENCH = "typical_request_from_in/"


def cpu_per_request(bench, fields, profiler=()):
    """Iterations and processor microseconds a request, from one run of the benchmark."""
    run = subprocess.run(
        list(profiler) + [bench, f"--benchmark_filter={BENCH}{fields}$",
                          "--benchmark_min_time=3", "--benchmark_format=csv"],
        capture_output=True, text=True, check=True)
    rows = [l for l in run.stdout.splitlines() if l.startswith('"' + BENCH)]
    return int(rows[-1].split(",")[1]), float(rows[-1].split(",")[3])


def in_timed_loop(frames):
    # The benchmark function less the building of its scene and requests; the one request sent
    # before the loop (with the hub's sweep) is too few samples among millions to count.
    if any(word in f for f in frames
           for word in ("build_scene", "build_mixed_scene", "make_requests", "request_to")):
        return False
    function = BENCH.split("/")[0]
    return any(function in f for f in frames)


def measure(build, fields):
    bench = os.path.join(build, "bench/hub/hub_bench")
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "perf.data")
        cpu_per_request(bench, fields, perf_share.record_command(data, FREQUENCY))
        counts = {"plugins": 0, "simulator": 0}
        requests = 0
        for frames in perf_share.samples(data):
            if not in_timed_loop(frames):
                continue
            requests += 1
            kind = perf_share.nearest_part(frames, "hub_bench")
            if kind:
                counts[kind] += 1
    iterations, cpu_us = cpu_per_request(bench, fields)
    cpu_ns = cpu_us * 1000
    part_us = counts["plugins"] / max(requests, 1) * cpu_ns / 1000
    print(f"{fields} fields: {iterations} requests, {cpu_ns / 1000:.2f} µs CPU a request; "
          f"samples in the timed loop {requests}, plug-ins {counts['plugins']}, simulator "
          f"{counts['simulator']}: the plug-ins' part {part_us:.2f} µs a request", flush=True)
    return part_us


def main():
    global BENCH, FREQUENCY
    args = sys.argv[1:]
    rounds = 3
    while args and args[0].startswith("--"):
        name, value = args.pop(0)[2:].split("=", 1)
        if name == "rounds":
            rounds = int(value)
        elif name == "bench":
            BENCH = value
        elif name == "frequency":
            FREQUENCY = int(value)
        else:
            sys.exit(__doc__)
    if not args:
        sys.exit(__doc__)
    for fields in (args[1:] or ["10", "1000", "10000"]):
        parts = sorted(measure(args[0], int(fields)) for _ in range(rounds))
        print(f"{fields} fields, {rounds} rounds: the plug-ins' part {parts[0]:.2f} µs least, "
              f"{parts[len(parts) // 2]:.2f} µs median", flush=True)


if __name__ == "__main__":
    main()
