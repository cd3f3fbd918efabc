"""What the benchmarks' profile scripts share: a benchmark run under `perf record` (processor
clock, call chains unwound from DWARF), its samples as lists of frames, and each sample given to
the nearest frame of ours: a `.tkp` file is the plug-ins', the simulator's library or the
benchmark program is the simulator's; the runtime libraries' and the kernel's frames go to
whoever called them."""
import os
import re
import subprocess


def record_command(data, frequency):
    """The words that put a command under the profiler, writing its samples to data."""
    return ["perf", "record", "-q", "-e", "cpu-clock", "-F", str(frequency),
            "--call-graph=dwarf,32768", "-o", data]


def samples(data):
    """Each sample of a profile as its frames, innermost first."""
    script = subprocess.run(["perf", "script", "-i", data, "-F", "ip,sym,dso"],
                            capture_output=True, text=True, check=True).stdout
    for sample in script.split("\n\n"):
        yield [l.strip() for l in sample.strip().splitlines()]


def nearest_part(frames, bench_program):
    """'plugins' or 'simulator' for the nearest frame of ours, None when there is none."""
    for f in frames:
        m = re.search(r"\(([^()]*)\)\s*$", f)
        if not m:
            continue
        name = os.path.basename(m.group(1))
        if name.endswith(".tkp"):
            return "plugins"
        if name.startswith("libzelhost") or name == bench_program:
            return "simulator"
    return None
