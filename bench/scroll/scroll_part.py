#!/usr/bin/env python3
"""The scroll's part and the simulator's part of the host calls that scroll_bench times.

Runs scroll_bench for one benchmark under `perf record` (processor clock, call chains unwound
from DWARF) and gives each sample taken inside a timed host call (a call chain through
`longest_call`) to the nearest frame of ours: a `.tkp` file is the plug-ins' (the scroll, and
the hubs and controls its elements carry), the simulator's library or the benchmark is the
simulator's; the runtime libraries' and the kernel's frames go to whoever called them.

Usage: bench/scroll/scroll_part.py BUILD_DIR BENCHMARK_FILTER...
       (needs perf; prints one line per filter: the plug-ins' and the simulator's shares)
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import perf_share  # noqa: E402

FREQUENCY = 2000


def measure(build, flt):
    bench = os.path.join(build, "bench/scroll/scroll_bench")
    counts = {"plugins": 0, "simulator": 0}
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "perf.data")
        subprocess.run(perf_share.record_command(data, FREQUENCY) +
                       [bench, f"--benchmark_filter={flt}"], capture_output=True, check=True)
        for frames in perf_share.samples(data):
            if not any("longest_call" in f for f in frames):
                continue
            kind = perf_share.nearest_part(frames, "scroll_bench")
            if kind:
                counts[kind] += 1
    total = counts["plugins"] + counts["simulator"]
    if total == 0:
        return f"{flt}: no samples in timed calls"
    return (f"{flt}: plug-ins {100 * counts['plugins'] / total:.0f}%, "
            f"simulator {100 * counts['simulator'] / total:.0f}% of {total} samples")


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    for flt in sys.argv[2:]:
        print(measure(sys.argv[1], flt), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
