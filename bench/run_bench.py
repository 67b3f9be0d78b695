"""Runs the benchmark's programs side by side with their baselines on an Xvfb display of
1920 x 1080 and prints one table: every figure the median of repeated runs, program and baseline
runs taking turns so that the machine's noise falls on both alike.

usage: run_bench.py BUILD_FOLDER PROGRAM_FOLDER [--quick]

PROGRAM_FOLDER is an installed program folder (cmake --install); every run gets a fresh copy of
its files.
"""

import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 1920, 1080
RUN_TIMEOUT = 120


def median(values):
    return statistics.median(values) if values else float("nan")


class Bench:
    def __init__(self, build, installed, quick):
        self.bench = os.path.join(build, "bench")
        self.installed = installed
        self.rounds = {"start": 4 if quick else 40, "memory": 1 if quick else 3,
                       "stroke": 2 if quick else 12, "switches": 2 if quick else 10}
        self.temp = tempfile.mkdtemp(prefix="fudemaru-bench-")
        self.runs = 0
        self.server = None
        self.display = None

    # The display and the surroundings of every run.

    def start_display(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{WIDTH}x{HEIGHT}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise SystemExit("Xvfb did not start")
        self.display = ":" + number

    def stop(self):
        if self.server:
            self.server.terminate()
            self.server.wait()
        shutil.rmtree(self.temp, ignore_errors=True)

    def fresh_folder(self, with_program=False):
        """A new program folder holding the files the program ships with, and a home of its
        own beside it, so that no run sees what an earlier one wrote."""
        self.runs += 1
        root = os.path.join(self.temp, f"run{self.runs}")
        folder = os.path.join(root, "program")
        os.makedirs(folder)
        os.makedirs(os.path.join(root, "home"))
        runtime = os.path.join(root, "runtime")
        os.makedirs(runtime, mode=0o700)
        for name in os.listdir(self.installed):
            source = os.path.join(self.installed, name)
            if os.path.isdir(source):
                shutil.copytree(source, os.path.join(folder, name))
            elif name != "fudemaru":
                shutil.copy(source, folder)
        if with_program:
            # The program keeps its files beside its executable.
            shutil.copy(os.path.join(self.bench, "fudemaru_timed"), folder)
        env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb", LANG="C.UTF-8",
                   HOME=os.path.join(root, "home"),
                   XDG_CONFIG_HOME=os.path.join(root, "home", ".config"),
                   XDG_RUNTIME_DIR=runtime)
        env.pop("FUDEMARU_BENCH", None)
        return folder, env

    def figures(self, command, env):
        """Runs a driver to its end and returns its lines "figure<TAB>wall ms[<TAB>CPU ms]" as
        {figure: ([wall ms, ...], [CPU ms, ...])}."""
        result = subprocess.run(command, env=env, capture_output=True, text=True,
                                timeout=RUN_TIMEOUT)
        if result.returncode != 0:
            raise SystemExit(f"{' '.join(command)} failed:\n{result.stderr}")
        found = {}
        for line in result.stdout.splitlines():
            figure, *values = line.split("\t")
            walls, cpus = found.setdefault(figure, ([], []))
            walls.append(float(values[0]))
            if len(values) > 1:
                cpus.append(float(values[1]))
        return found

    # The figures.

    def start_up(self, command, env):
        """Milliseconds from the process's start to its first window on the display, and of
        processor time the process (all its threads) used up to its end just after."""
        with tempfile.TemporaryFile("w+") as errors:
            started = time.monotonic_ns()
            process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=errors,
                                       text=True)
            # The run ends itself once painted, or after its own time limit.
            output = process.stdout.read()
            _, status, usage = os.wait4(process.pid, 0)
            process.returncode = os.waitstatus_to_exitcode(status)
            cpu = (usage.ru_utime + usage.ru_stime) * 1000
            errors.seek(0)
            words = output.split()
            if process.returncode != 0 or len(words) != 2 or words[0] != "painted":
                raise SystemExit(f"{' '.join(command)} failed:\n{errors.read()}")
        return (int(words[1]) - started) / 1e6, cpu

    def memory(self, command, env):
        """The process's memory in MiB once the run says it is ready: (own, strictly private).

        Own memory is every resident page but the window's pixels, which the X server shares: the
        private pages and the clean pages of libraries and fonts. Strictly private memory
        (Private_Clean + Private_Dirty) leaves out clean pages that another process happens to map
        at that moment; on a machine where other Qt programs come and go it swings by tens of
        MiB from run to run, so the table gives own memory and the strict figure beside it."""
        process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True)
        try:
            line = process.stdout.readline().strip()
            if line != "ready":
                raise SystemExit(f"{' '.join(command)} failed:\n{process.stderr.read()}")
            with open(f"/proc/{process.pid}/smaps_rollup") as rollup:
                fields = {}
                for row in rollup.read().splitlines()[1:]:
                    name, value = row.split(":", 1)
                    fields[name] = int(value.split()[0])
            return ((fields["Rss"] - fields["Shared_Dirty"]) / 1024,
                    (fields["Private_Clean"] + fields["Private_Dirty"]) / 1024)
        finally:
            process.kill()
            process.communicate()

    def measure(self):
        results = {}
        baseline = [os.path.join(self.bench, "bench_baseline")]
        screens = os.path.join(self.bench, "bench_screens")

        # Start-up: a warm-up of each first, for the file system cache, then pairs in turns.
        start = {"program": [], "baseline": []}
        for round_ in range(-1, self.rounds["start"]):
            folder, env = self.fresh_folder(with_program=True)
            timed = [os.path.join(folder, "fudemaru_timed")]
            pair = [("program", timed, dict(env, FUDEMARU_BENCH="start")),
                    ("baseline", baseline + ["start"], env)]
            if round_ % 2:
                pair.reverse()
            for who, command, run_env in pair:
                value = self.start_up(command, run_env)
                if round_ >= 0:
                    start[who].append(value)
        results["start"] = {who: (median([wall for wall, _ in values]),
                                  median([cpu for _, cpu in values]))
                            for who, values in start.items()}
        progress("start-up")

        # Memory after a whole lesson of each drill, against the idle baseline.
        memory = {"baseline": [], "reading-lesson": [], "writing-lesson": []}
        for round_ in range(self.rounds["memory"]):
            kinds = list(memory)
            kinds = kinds[round_ % 3:] + kinds[:round_ % 3]
            for kind in kinds:
                folder, env = self.fresh_folder(with_program=True)
                if kind == "baseline":
                    memory[kind].append(self.memory(baseline + ["idle"], env))
                else:
                    memory[kind].append(self.memory(
                        [os.path.join(folder, "fudemaru_timed")], dict(env, FUDEMARU_BENCH=kind)))
        results["memory"] = {kind: median([own for own, _ in values])
                             for kind, values in memory.items()}
        results["strict memory"] = {kind: median([strict for _, strict in values])
                                    for kind, values in memory.items()}
        progress("memory")

        # A stroke: the median move of each run, canvas and bare widget in turns.
        strokes = {"stroke": [], "bare-stroke": []}
        for round_ in range(self.rounds["stroke"]):
            for kind in (["stroke", "bare-stroke"] if round_ % 2 == 0
                         else ["bare-stroke", "stroke"]):
                folder, env = self.fresh_folder()
                walls, _ = self.figures([screens, kind, folder], env)["stroke"]
                strokes[kind].append(median(walls))
        results["stroke"] = {"program": (median(strokes["stroke"]), None),
                             "baseline": (median(strokes["bare-stroke"]), None)}
        progress("stroke")

        # Screen switches and sounds: the program's runs, the bare window's switches and the bare
        # sound effect's plays in turns. Figures that occur several times in a run (the next
        # question, the sounds) count once a run, as their median.
        runs = {}  # figure: ([wall ms of each run], [CPU ms of each run])

        def add(found, rename=None):
            for figure, (walls, cpus) in found.items():
                entry = runs.setdefault(rename or figure, ([], []))
                entry[0].append(median(walls))
                if cpus:
                    entry[1].append(median(cpus))

        kinds = ["switches", "bare-switch", "bare-sound"]
        for round_ in range(self.rounds["switches"]):
            for kind in kinds[round_ % 3:] + kinds[:round_ % 3]:
                folder, env = self.fresh_folder()
                if kind == "switches":
                    add(self.figures([screens, "switches", folder], env))
                elif kind == "bare-switch":
                    add(self.figures(baseline + ["switch", "10"], env), "bare switch")
                else:
                    add(self.figures([screens, "bare-sound", folder], env), "bare sound")
        results["switches"] = {figure: (median(walls), median(cpus) if cpus else None)
                               for figure, (walls, cpus) in runs.items()}
        progress("screen switches and sounds")
        return results


def progress(what):
    print(f"  measured: {what}", file=sys.stderr, flush=True)


def machine():
    cpu = "unknown processor"
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    with open("/proc/meminfo") as info:
        memory_gib = int(info.readline().split()[1]) / 1024 / 1024
    qt = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6core6"],
                        capture_output=True, text=True).stdout or "unknown"
    debian = open("/etc/debian_version").read().strip() if os.path.exists(
        "/etc/debian_version") else "unknown"
    return (f"{cpu}, {os.cpu_count()} cores, {memory_gib:.0f} GiB; Linux {platform.release()}, "
            f"Debian {debian}, Qt {qt}; Xvfb {WIDTH}x{HEIGHT}x24, QT_QPA_PLATFORM=xcb")


def verdict(met):
    return "yes" if met else "**no**"


def table(results):
    rows = ["| figure | ふでまる | baseline | ratio | goal | met | CPU ふでまる / baseline |",
            "|---|---:|---:|---:|---|---|---:|"]

    def row(figure, program, base, unit, goal, met):
        """A figure beside its baseline; base None for a figure that has none (its goal is a
        time of its own)."""
        (value, cpu), (base_value, base_cpu) = program, base or (None, None)
        ratio = value / base_value if base_value else float("nan")
        cpus = "–"
        if cpu is not None:
            cpus = f"{cpu:.2f}" + (f" / {base_cpu:.2f}" if base_cpu is not None else "") + " ms"
        base_text = f"{base_value:.2f} {unit}" if base_value is not None else "–"
        ratio_text = f"{ratio:.2f}×" if base_value is not None else "–"
        rows.append(f"| {figure} | {value:.2f} {unit} | {base_text} | {ratio_text} "
                    f"| {goal} | {verdict(met(value, ratio))} | {cpus} |")

    start = results["start"]
    row("start-up: process start → cover screen painted", start["program"], start["baseline"],
        "ms", "≤ 1.1×", lambda v, r: r <= 1.1)
    memory = results["memory"]
    for kind, name in (("reading-lesson", "reading"), ("writing-lesson", "writing")):
        row(f"memory: own after a whole {name} lesson", (memory[kind], None),
            (memory["baseline"], None), "MiB", "≤ 1.3×", lambda v, r: r <= 1.3)
    stroke = results["stroke"]
    row("stroke: mouse move → pixels, widest pen", stroke["program"], stroke["baseline"], "ms",
        "≤ 1.3× and < 1 ms", lambda v, r: r <= 1.3 and v < 1)
    order = ["cover → reading drill", "reading: one question to the next",
             "reading drill → score screen", "score screen → grade book (100 records)",
             "cover → learner screen (500 learners)", "score screen → cover (2,000 files)",
             "cover → writing drill", "writing: one question to the next",
             "writing drill → score screen"]
    switches = results["switches"]
    check = "writing: 確かめる → verdict shown"
    others = sorted(set(switches) - set(order) - {"bare switch", "bare sound", check})
    for figure in order + [name for name in others if not name.startswith("sound")]:
        if figure in switches:
            row(f"switch: {figure}", switches[figure], switches["bare switch"], "ms", "< 16 ms",
                lambda v, r: v < 16)
    if check in switches:
        row(check, switches[check], None, "ms", "< 30 ms", lambda v, r: v < 30)
    for figure in ("sound: reading check", "sound: writing ○"):
        if figure in switches:
            row(f"{figure} → sound started", switches[figure], switches["bare sound"], "ms",
                "< 30 ms", lambda v, r: v < 30)
    return "\n".join(rows)


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    bench = Bench(sys.argv[1], sys.argv[2], "--quick" in sys.argv[3:])
    started = time.monotonic()
    load_before = os.getloadavg()[0]
    try:
        bench.start_display()
        results = bench.measure()
    finally:
        bench.stop()
    print(table(results))
    print()
    print(f"Machine: {machine()}.")
    strict = results["strict memory"]
    print("Strictly private memory (Private_Clean + Private_Dirty), swayed by other processes: "
          f"baseline {strict['baseline']:.1f} MiB, after a reading lesson "
          f"{strict['reading-lesson']:.1f} MiB, after a writing lesson "
          f"{strict['writing-lesson']:.1f} MiB.")
    print(f"Load average {load_before:.1f} before and {os.getloadavg()[0]:.1f} after; "
          f"{time.monotonic() - started:.0f} s in all.")
    print("Baselines: start-up and memory, the bare full-screen window (menu bar, list, Japanese "
          "caption in the IPA faces) idle once painted; stroke, a bare widget drawing the same "
          "lines; switches, a new bare window's contents shown in place of the old ones in one "
          "full-screen window, as the program's stage does; sound, a bare "
          "QSoundEffect given the same file. There is no audio device here: a sound counts as "
          "started once the call that hands it to the audio output has returned "
          "(the write to the PulseAudio stream, or its failure to find a server, in the program; "
          "QSoundEffect::play() in the baseline).")


if __name__ == "__main__":
    main()
