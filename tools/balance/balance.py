#!/usr/bin/env python3
"""Measured balance: seeded headless autoplay runs of korvel, their timelines, a table and plots.

  balance.py run --korvel build/korvel [--hours 6] [--seeds 4] [--rate 8] [--out DIR]
                 [--mode online|offline|both] [--timeserver PATH]
      plays the seeds side by side (one process each) with a progress line, then reports.
      Online, one local korvel-timeserver on a free port answers every run's time checks
      (video rewards, developments, the login bonus) and is stopped at the end, also on Ctrl-C
      or an error; offline plays without network, as a player with no connection. Both (the
      default) plays the two side by side into DIR/online and DIR/offline and puts both tables
      in DIR/balance.md. --offline is --mode offline.
  balance.py report [--out DIR] TIMELINE.csv...
      writes DIR/balance.md and the PNG plots from timelines already written

A timeline is the CSV of `korvel --timeline`: one row per game minute and one at the end.
"""

import argparse
import csv
import math
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import time

# Areas whose first arrival the table reports (51: prestige opens).
MILESTONE_AREAS = (10, 25, 50, 51)
PRESTIGES = (1, 2)
# Beyond what a float holds, a plot shows this instead of overflowing.
FLOAT_CAP = 1e300
# Every run's device clock starts here (Unix seconds, 2026-06-01 08:00 UTC), whenever it is
# played: rules that read the calendar date (the login bonus) then see the same dates in every
# run, and a run of up to 16 hours stays within one UTC day.
START_TIME = 1780300800
# What balance.md says of each mode.
MODES = {
    "online": "a local time server answers the time checks: the video rewards, the timed "
              "developments and the login bonus are taken as they come",
    "offline": "no network: no video reward, no timed development and no login bonus",
}


# ---- reading ----


def read_timeline(path):
    """The rows of a timeline as dicts of ints (game_seconds as float)."""
    rows = []
    with open(path, newline="") as f:
        reader = csv.DictReader(f)
        for row in reader:
            try:
                rows.append({k: (float(v) if k == "game_seconds" else int(v))
                             for k, v in row.items()})
            except (TypeError, ValueError):
                raise SystemExit(f"balance: {path} line {reader.line_num} is not a timeline row")
    return rows


def seed_of(path):
    m = re.search(r"(\d+)\D*$", os.path.basename(path))
    return int(m.group(1)) if m else None


# ---- measuring ----


def first_time(rows, column, at_least):
    """Game seconds of the first row whose column reaches the value, or None."""
    for row in rows:
        if row[column] >= at_least:
            return row["game_seconds"]
    return None


def prestige_moments(rows):
    """Game seconds of the rows where the prestige count went up."""
    moments = []
    for before, row in zip(rows, rows[1:]):
        if row["prestiges"] > before["prestiges"]:
            moments.append(row["game_seconds"])
    return moments


def measure(rows):
    hours = rows[-1]["game_seconds"] / 3600.0 if rows else 0.0
    result = {
        "hours": hours,
        # The farthest area ever: a prestige can leave area 51 within the minute it was reached.
        "areas": {a: first_time(rows, "max_area" if "max_area" in rows[0] else "area", a)
                  for a in MILESTONE_AREAS} if rows else {a: None for a in MILESTONE_AREAS},
        "prestiges": {p: first_time(rows, "prestiges", p) for p in PRESTIGES},
        "highest_area": max((r.get("max_area", r["area"]) for r in rows), default=0),
        "crystals_per_hour": (rows[-1]["crystals_earned"] / hours) if hours > 0 else 0.0,
    }
    return result


def format_duration(seconds):
    if seconds is None:
        return "—"
    minutes = int(round(seconds / 60.0))
    if minutes < 60:
        return f"{minutes} min"
    return f"{minutes // 60} h {minutes % 60:02d} min"


def spread(values, fmt):
    """Median and range over the seeds that got there ("n/m seeds" when some did not)."""
    got = [v for v in values if v is not None]
    if not got:
        return "—"
    text = fmt(statistics.median(got))
    if len(got) > 1:
        text += f" ({fmt(min(got))} – {fmt(max(got))})"
    if len(got) < len(values):
        text += f", {len(got)}/{len(values)} seeds"
    return text


def table_lines(runs):
    """The markdown table: a row per seed and the spread over the seeds."""
    head = (["seed"] + [f"area {a}" for a in MILESTONE_AREAS] +
            ["1st prestige", "2nd prestige", "crystals / h", "highest area"])
    lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    measured = [(seed, measure(rows)) for seed, rows in runs]
    for seed, m in measured:
        cells = [str(seed)]
        cells += [format_duration(m["areas"][a]) for a in MILESTONE_AREAS]
        cells += [format_duration(m["prestiges"][p]) for p in PRESTIGES]
        cells += [f"{m['crystals_per_hour']:.1f}", str(m["highest_area"])]
        lines.append("| " + " | ".join(cells) + " |")
    ms = [m for _, m in measured]
    cells = ["median (range)"]
    cells += [spread([m["areas"][a] for m in ms], format_duration) for a in MILESTONE_AREAS]
    cells += [spread([m["prestiges"][p] for m in ms], format_duration) for p in PRESTIGES]
    cells += [spread([m["crystals_per_hour"] for m in ms], lambda v: f"{v:.1f}"),
              spread([m["highest_area"] for m in ms], lambda v: f"{v:g}")]
    lines.append("| " + " | ".join(cells) + " |")
    return lines


def build_document(sections, hours):
    """balance.md: one table per mode measured. `sections` holds (mode or None, runs, the
    directory of its plots relative to balance.md)."""
    count = len(sections[0][1])
    text = [
        "# Measured balance",
        "",
        f"{count} seeded headless autoplay runs of {hours:g} game hours each"
        + (" in each mode" if len(sections) > 1 else "") +
        " (times are game time from a fresh save past the tutorial, to the minute; — = not "
        "within the run).",
        "",
    ]
    for mode, runs, plots in sections:
        if len(sections) > 1:
            text += [f"## {mode.capitalize()}", ""]
        if mode:
            text += [f"Mode: {mode} ({MODES[mode]}).", ""]
        text += table_lines(runs) + [""]
        where = plots + "/" if plots else ""
        text += [
            f"Plots: `{where}area.png` (area against hours), `{where}coins.png` (coins ever "
            f"earned), `{where}damage.png` (tap damage and mercenary damage per second against "
            "the monster's hit points); prestiges are marked.",
            "",
        ]
    return "\n".join(text)


def build_table(runs, hours, mode=None):
    """The markdown of balance.md for one set of runs."""
    return build_document([(mode, runs, "")], hours)


# ---- plotting ----


def as_float(value):
    return float(value) if value < FLOAT_CAP else FLOAT_CAP


def positive(values):
    """Floats for a log axis: zero and below left out (NaN)."""
    return [as_float(v) if v > 0 else math.nan for v in values]


def mark_prestiges(ax, rows, color):
    for t in prestige_moments(rows):
        ax.axvline(t / 3600.0, color=color, linestyle=":", linewidth=1)


def plot(runs, out_dir):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    colors = plt.rcParams["axes.prop_cycle"].by_key()["color"]
    written = []

    fig, ax = plt.subplots(figsize=(9, 5))
    for i, (seed, rows) in enumerate(runs):
        c = colors[i % len(colors)]
        ax.plot([r["game_seconds"] / 3600.0 for r in rows], [r["area"] for r in rows],
                color=c, label=f"seed {seed}")
        mark_prestiges(ax, rows, c)
    ax.axhline(51, color="grey", linewidth=0.8, linestyle="--")
    ax.text(0.0, 51.5, "area 51: prestige opens", color="grey", fontsize=8)
    ax.set_xlabel("game hours")
    ax.set_ylabel("area")
    ax.set_title("Area reached (dotted: prestige)")
    ax.grid(alpha=0.3)
    ax.legend()
    fig.tight_layout()
    written.append(os.path.join(out_dir, "area.png"))
    fig.savefig(written[-1], dpi=100)
    plt.close(fig)

    fig, ax = plt.subplots(figsize=(9, 5))
    for i, (seed, rows) in enumerate(runs):
        c = colors[i % len(colors)]
        ax.plot([r["game_seconds"] / 3600.0 for r in rows],
                positive([r["coins_earned"] for r in rows]), color=c, label=f"seed {seed}")
        mark_prestiges(ax, rows, c)
    ax.set_yscale("log")
    ax.set_xlabel("game hours")
    ax.set_ylabel("coins ever earned")
    ax.set_title("Coins ever earned (dotted: prestige)")
    ax.grid(alpha=0.3, which="both")
    ax.legend()
    fig.tight_layout()
    written.append(os.path.join(out_dir, "coins.png"))
    fig.savefig(written[-1], dpi=100)
    plt.close(fig)

    cols = 2 if len(runs) > 1 else 1
    grid_rows = (len(runs) + cols - 1) // cols
    fig, axes = plt.subplots(grid_rows, cols, figsize=(6 * cols, 3.6 * grid_rows), squeeze=False,
                             sharex=True)
    for i, (seed, rows) in enumerate(runs):
        ax = axes[i // cols][i % cols]
        t = [r["game_seconds"] / 3600.0 for r in rows]
        # Dots: boss stages stand out above the ordinary ones.
        ax.plot(t, positive([r["monster_hp"] for r in rows]), color="black", linestyle="none",
                marker=".", markersize=3, label="monster hit points")
        ax.plot(t, positive([r["tap_damage"] for r in rows]), color=colors[0], label="tap damage")
        ax.plot(t, positive([r["mercenary_dps"] for r in rows]), color=colors[1],
                label="mercenary damage / s")
        mark_prestiges(ax, rows, "red")
        ax.set_yscale("log")
        ax.set_title(f"seed {seed}")
        ax.grid(alpha=0.3, which="both")
        ax.set_xlabel("game hours")
        if i == 0:
            ax.legend(fontsize=8)
    for j in range(len(runs), grid_rows * cols):
        axes[j // cols][j % cols].axis("off")
    fig.suptitle("Damage against monster hit points (dotted red: prestige)")
    fig.tight_layout()
    written.append(os.path.join(out_dir, "damage.png"))
    fig.savefig(written[-1], dpi=100)
    plt.close(fig)
    return written


def read_runs(paths):
    """(seed, rows) per timeline, by seed."""
    runs = []
    for path in sorted(paths, key=lambda p: (seed_of(p) is None, seed_of(p) or 0, p)):
        rows = read_timeline(path)
        if not rows:
            raise SystemExit(f"balance: {path} has no rows")
        seed = seed_of(path)
        runs.append((seed if seed is not None else os.path.basename(path), rows))
    return runs


def report(paths, out_dir, hours=None, mode=None):
    runs = read_runs(paths)
    if hours is None:
        hours = max(rows[-1]["game_seconds"] for _, rows in runs) / 3600.0
    os.makedirs(out_dir, exist_ok=True)
    table = build_table(runs, hours, mode)
    with open(os.path.join(out_dir, "balance.md"), "w") as f:
        f.write(table)
    plots = plot(runs, out_dir)
    return table, plots


# ---- running ----


def last_row(path):
    """The last complete row of a timeline being written, or None."""
    try:
        with open(path, "rb") as f:
            f.seek(0, os.SEEK_END)
            size = f.tell()
            f.seek(max(0, size - 4096))
            lines = f.read().decode("utf-8", "replace").split("\n")
    except OSError:
        return None
    complete = [l for l in lines[:-1] if l and not l.startswith("game_seconds")]
    if not complete:
        return None
    fields = complete[-1].split(",")
    try:
        return float(fields[0]), int(fields[1])
    except (ValueError, IndexError):
        return None


class TimeServer:
    """One korvel-timeserver on a free loopback port, for the whole of a run (a context)."""

    def __init__(self, program, log_path, clock_offset):
        self.program = program
        self.log_path = log_path
        self.clock_offset = clock_offset
        self.proc = None
        self.port = None

    def __enter__(self):
        if not os.access(self.program, os.X_OK):
            raise SystemExit(f"balance: no time server at {self.program}")
        # The output goes to a file, so a chatty server can never fill a pipe and stall.
        self.log = open(self.log_path, "w")
        self.proc = subprocess.Popen(
            [self.program, "--port", "0", "--clock-offset", f"{self.clock_offset:.3f}"],
            stdout=self.log, stderr=self.log, stdin=subprocess.DEVNULL)
        deadline = time.monotonic() + 20.0
        while self.port is None:
            with open(self.log_path, errors="replace") as f:
                m = re.search(r"^listening on (\d+)$", f.read(), re.MULTILINE)
            if m:
                self.port = int(m.group(1))
            elif self.proc.poll() is not None or time.monotonic() > deadline:
                self.stop()
                with open(self.log_path, errors="replace") as f:
                    said = f.read().strip()
                raise SystemExit(f"balance: the time server did not start: {said or 'no output'}")
            else:
                time.sleep(0.02)
        return self

    def url(self):
        return f"http://127.0.0.1:{self.port}"

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()

    def __exit__(self, *exc):
        self.stop()
        return False


def raise_on_sigterm():
    """SIGTERM unwinds like Ctrl-C, so the time server and the runs are stopped on the way out."""

    def handler(signum, frame):
        raise KeyboardInterrupt

    signal.signal(signal.SIGTERM, handler)


def stop_all(procs):
    for _, _, _, proc in procs:
        if proc.poll() is None:
            proc.terminate()
    for _, _, log, proc in procs:
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        log.close()


def run(args):
    korvel = os.path.abspath(args.korvel)
    if not os.access(korvel, os.X_OK):
        raise SystemExit(f"balance: no korvel at {korvel}")
    out_dir = os.path.abspath(args.out)
    os.makedirs(out_dir, exist_ok=True)
    modes = ["online", "offline"] if args.mode == "both" else [args.mode]
    # One mode writes straight into DIR; both give each its own folder and DIR/balance.md both
    # tables.
    dirs = {m: (os.path.join(out_dir, m) if len(modes) > 1 else out_dir) for m in modes}
    raise_on_sigterm()
    if "online" not in modes:
        play(args, korvel, out_dir, [("offline", ["--offline"], dirs["offline"])])
        return
    program = os.path.abspath(args.timeserver or
                              os.path.join(os.path.dirname(korvel), "korvel-timeserver"))
    # The server's clock is shifted like the runs' device clocks, so their times agree.
    with TimeServer(program, os.path.join(out_dir, "timeserver.log"),
                    START_TIME - time.time()) as server:
        sys.stderr.write(f"balance: time server on {server.url()}\n")
        network = {"online": ["--server", server.url()], "offline": ["--offline"]}
        play(args, korvel, out_dir, [(m, network[m], dirs[m]) for m in modes])


def play(args, korvel, out_dir, groups):
    """Plays every seed of every group (mode, korvel's network options, directory) side by
    side, then writes the tables and plots."""
    seconds = args.hours * 3600.0
    procs = []
    started = time.monotonic()
    short = {"online": "on", "offline": "off"}
    try:
        for mode, network, work_dir in groups:
            os.makedirs(work_dir, exist_ok=True)
            label = f"{short[mode]} " if len(groups) > 1 else ""
            for seed in range(1, args.seeds + 1):
                work = os.path.join(work_dir, f"seed-{seed}")
                shutil.rmtree(work, ignore_errors=True)
                os.makedirs(work)
                timeline = os.path.join(work_dir, f"timeline-seed-{seed}.csv")
                if os.path.exists(timeline):
                    os.remove(timeline)
                # The device clock starts at START_TIME: korvel takes the whole second of its
                # first reading, and half a second to spare covers the time it takes to get there.
                offset = START_TIME + 0.5 - time.time()
                cmd = [korvel, "--headless", "--skip-tutorial", "--autoplay"] + network + [
                    "--clock-offset", f"{offset:.3f}", "--seed", str(seed),
                    "--seconds", f"{seconds:g}", "--autoplay-rate", f"{args.rate:g}",
                    "--data-dir", work, "--timeline", timeline,
                    "--report", os.path.join(work, "report.json")] + args.extra
                log = open(os.path.join(work, "korvel.log"), "w")
                procs.append((f"{label}s{seed}", timeline, log,
                              subprocess.Popen(cmd, stdout=log, stderr=log,
                                               stdin=subprocess.DEVNULL)))
        watch(args, procs, seconds, started)
    finally:
        # On an error or Ctrl-C no run is left playing on its own.
        stop_all(procs)
    wall = time.monotonic() - started
    failed = [(name, timeline) for name, timeline, _, proc in procs if proc.returncode != 0]
    if failed:
        for name, timeline in failed:
            path = os.path.join(os.path.dirname(timeline),
                                f"seed-{seed_of(timeline)}", "korvel.log")
            sys.stderr.write(f"balance: run {name} failed; the end of {path}:\n")
            with open(path, errors="replace") as f:
                sys.stderr.write("".join(f.readlines()[-20:]))
        raise SystemExit(1)
    rate = seconds * len(procs) / wall if wall > 0 else 0.0
    sys.stderr.write(f"balance: {len(procs)} runs ({', '.join(g[0] for g in groups)}) in "
                     f"{wall:.0f} s ({rate / len(procs):.0f} game s per wall s each)\n")
    written = []
    sections = []
    for mode, _, work_dir in groups:
        timelines = [p[1] for p in procs if os.path.dirname(p[1]) == work_dir]
        table, plots = report(timelines, work_dir, args.hours, mode)
        written += [os.path.join(work_dir, "balance.md")] + plots
        sections.append((mode, read_runs(timelines), os.path.relpath(work_dir, out_dir)))
    if len(groups) > 1:
        table = build_document(sections, args.hours)
        with open(os.path.join(out_dir, "balance.md"), "w") as f:
            f.write(table)
        written.insert(0, os.path.join(out_dir, "balance.md"))
    print(table)
    print("written: " + ", ".join(written))


def watch(args, procs, seconds, started):
    """The progress line, until every run has ended."""
    tty = sys.stderr.isatty()
    last_print = 0.0
    while True:
        running = [p for p in procs if p[3].poll() is None]
        now = time.monotonic()
        if not running or now - last_print >= (1.0 if tty else 30.0):
            last_print = now
            parts = []
            done_seconds = 0.0
            for name, timeline, _, proc in procs:
                row = last_row(timeline)
                at = row[0] if row else 0.0
                done_seconds += seconds if proc.poll() is not None else at
                parts.append(f"{name} area {row[1] if row else 1}")
            percent = 100.0 * done_seconds / (seconds * len(procs)) if seconds > 0 else 100.0
            line = (f"balance: {percent:5.1f}% of {len(procs)} × {args.hours:g} h, "
                    f"{now - started:5.0f} s | " + ", ".join(parts))
            sys.stderr.write(("\r" + line + "\033[K") if tty else (line + "\n"))
            sys.stderr.flush()
        if not running:
            break
        time.sleep(0.2)
    if tty:
        sys.stderr.write("\n")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    r = sub.add_parser("run", help="play the seeds, then report")
    r.add_argument("--korvel", required=True, help="the korvel program")
    r.add_argument("--hours", type=float, default=6.0, help="game hours per run (default 6)")
    r.add_argument("--seeds", type=int, default=4, help="runs, seeds 1..K (default 4)")
    r.add_argument("--rate", type=float, default=8.0, help="the bot's taps per second")
    r.add_argument("--out", default="build/balance", help="output directory")
    r.add_argument("--mode", choices=["online", "offline", "both"], default="both",
                   help="online (a local time server answers), offline (no network), or both "
                        "side by side (the default)")
    r.add_argument("--offline", dest="mode", action="store_const", const="offline",
                   help="the same as --mode offline")
    r.add_argument("--timeserver",
                   help="the time server program (default: korvel-timeserver beside korvel)")
    r.add_argument("extra", nargs="*", help="more korvel options (after --)")
    p = sub.add_parser("report", help="table and plots from timelines")
    p.add_argument("--out", default="build/balance", help="output directory")
    p.add_argument("--mode", choices=sorted(MODES), help="the mode the timelines were played in")
    p.add_argument("timelines", nargs="+")
    args = parser.parse_args(argv)
    if args.command == "run":
        if args.hours <= 0 or args.seeds < 1 or args.rate <= 0:
            parser.error("--hours and --rate must be positive, --seeds at least 1")
        run(args)
    else:
        table, plots = report(args.timelines, args.out, mode=args.mode)
        print(table)
        print("written: " + ", ".join([os.path.join(args.out, "balance.md")] + plots))


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except KeyboardInterrupt:
        sys.stderr.write("\nbalance: stopped\n")
        sys.exit(130)
