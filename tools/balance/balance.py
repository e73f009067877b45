#!/usr/bin/env python3
"""Measured balance: seeded headless autoplay runs of korvel, their timelines, a table and plots.

  balance.py run --korvel build/korvel [--hours 6] [--seeds 4] [--rate 5] [--out DIR]
                 [--mode online|offline|both] [--profile steady|sessions|both]
                 [--session-minutes 15] [--every-hours 3] [--timeserver PATH]
      plays the seeds side by side (one process each) with a progress line, then reports.
      Online, a local korvel-timeserver on a free port answers the time checks (video rewards,
      developments, the login bonus) and is stopped at the end, also on Ctrl-C or an error;
      offline plays without network, as a player with no connection. Both (the default) plays
      the two side by side into DIR/online and DIR/offline and puts both tables in
      DIR/balance.md. --offline is --mode offline.
      Profiles: steady plays each seed in one go; sessions plays it as a person who comes and
      goes, a session of --session-minutes every --every-hours with the game closed in between,
      until --hours of play: every session is a start of korvel on the same save with the device
      clock (and online the time server's) moved on by the time away, so offline earnings,
      developments, video cooldowns and the login bonus come from the game's own rules. Both
      profiles (the default) go into DIR/steady and DIR/sessions.
  balance.py report [--out DIR] TIMELINE.csv...
      writes DIR/balance.md and the PNG plots from timelines already written

A timeline is the CSV of `korvel --timeline`: one row per game minute and one at the end. A
sessions run joins its sessions' timelines into one, with game_seconds the time played and
calendar_seconds the device clock's time since the first start.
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
import threading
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
# Columns that hold fractions; the others are whole numbers.
FLOAT_COLUMNS = ("game_seconds", "calendar_seconds", "tap_share", "tap_share_5")
# The tap share a first run should hold (at 5 taps a second) from minute TAP_SHARE_FROM on.
TAP_SHARE_RANGE = (0.15, 0.60)
TAP_SHARE_FROM = 600.0
# What balance.md says of each profile.
PROFILES = {
    "steady": "each seed played in one go, the game never closed",
    "sessions": "a person who comes and goes",
}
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
                rows.append({k: (float(v) if k in FLOAT_COLUMNS else int(v))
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


def first_run_tap_shares(rows):
    """The tap shares at 5 taps a second of the first run's minutes from TAP_SHARE_FROM on (the
    row that ends a run short of a minute left out)."""
    shares = []
    for before, row in zip([None] + rows, rows):
        if row["prestiges"] > 0:
            break
        whole = before is None or row["game_seconds"] - before["game_seconds"] > 59.0
        if row["game_seconds"] > TAP_SHARE_FROM and "tap_share_5" in row and whole:
            shares.append(row["tap_share_5"])
    return shares


def calendar_seconds(rows, column, at_least):
    """Calendar seconds (sessions) of the first row whose column reaches the value, or None."""
    for row in rows:
        if row[column] >= at_least:
            return row.get("calendar_seconds", row["game_seconds"])
    return None


def measure(rows):
    hours = rows[-1]["game_seconds"] / 3600.0 if rows else 0.0
    shares = first_run_tap_shares(rows)
    low, high = TAP_SHARE_RANGE
    last = rows[-1] if rows else {}
    days = last.get("calendar_seconds", last.get("game_seconds", 0.0)) / 86400.0
    result = {
        "tap_share": statistics.median(shares) if shares else None,
        "tap_share_minutes": len(shares),
        "tap_share_outside": sum(1 for v in shares if v < low or v > high),
        "crystals_per_day": (last.get("crystals_earned", 0) / days) if days > 0 else 0.0,
        "offline_share": (last.get("offline_coins", 0) / last["coins_earned"])
        if last.get("coins_earned") else 0.0,
        "calendar": {"area 51": calendar_seconds(rows, "max_area" if rows and "max_area" in
                                                 rows[0] else "area", 51) if rows else None,
                     **{p: calendar_seconds(rows, "prestiges", p) if rows else None
                        for p in PRESTIGES}},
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


def format_calendar(seconds):
    """Calendar time: days and hours from a day on."""
    if seconds is None or seconds < 86400:
        return format_duration(seconds)
    hours = int(round(seconds / 3600.0))
    return f"{hours // 24} d {hours % 24:02d} h"


def format_percent(value):
    return "—" if value is None else f"{100.0 * value:.0f} %"


def format_outside(m):
    """Minutes of the first run outside the tap-share range, of those measured."""
    if not m["tap_share_minutes"]:
        return "—"
    return f"{m['tap_share_outside']} of {m['tap_share_minutes']}"


def table_lines(runs):
    """The markdown table: a row per seed and the spread over the seeds."""
    low, high = TAP_SHARE_RANGE
    head = (["seed"] + [f"area {a}" for a in MILESTONE_AREAS] +
            ["1st prestige", "2nd prestige", "crystals / h", "highest area",
             "tap share at 5/s", f"minutes outside {100 * low:.0f}–{100 * high:.0f} %"])
    lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    measured = [(seed, measure(rows)) for seed, rows in runs]
    for seed, m in measured:
        cells = [str(seed)]
        cells += [format_duration(m["areas"][a]) for a in MILESTONE_AREAS]
        cells += [format_duration(m["prestiges"][p]) for p in PRESTIGES]
        cells += [f"{m['crystals_per_hour']:.1f}", str(m["highest_area"])]
        cells += [format_percent(m["tap_share"]), format_outside(m)]
        lines.append("| " + " | ".join(cells) + " |")
    ms = [m for _, m in measured]
    cells = ["median (range)"]
    cells += [spread([m["areas"][a] for m in ms], format_duration) for a in MILESTONE_AREAS]
    cells += [spread([m["prestiges"][p] for m in ms], format_duration) for p in PRESTIGES]
    cells += [spread([m["crystals_per_hour"] for m in ms], lambda v: f"{v:.1f}"),
              spread([m["highest_area"] for m in ms], lambda v: f"{v:g}"),
              spread([m["tap_share"] for m in ms], format_percent),
              spread([m["tap_share_outside"] / m["tap_share_minutes"]
                      if m["tap_share_minutes"] else None for m in ms], format_percent)]
    lines.append("| " + " | ".join(cells) + " |")
    return lines


def pace_lines(runs):
    """The table of calendar time against time played: a row per seed and the spread."""
    head = ["seed", "area 51", "played", "1st prestige", "played", "2nd prestige", "played",
            "crystals / day", "offline coins"]
    lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    measured = [(seed, measure(rows)) for seed, rows in runs]
    keys = [("area 51", lambda m: m["areas"][51])] + [
        (p, (lambda p: lambda m: m["prestiges"][p])(p)) for p in PRESTIGES]
    for seed, m in measured:
        cells = [str(seed)]
        for key, played in keys:
            cells += [format_calendar(m["calendar"][key]), format_duration(played(m))]
        cells += [f"{m['crystals_per_day']:.0f}", format_percent(m["offline_share"])]
        lines.append("| " + " | ".join(cells) + " |")
    ms = [m for _, m in measured]
    cells = ["median (range)"]
    for key, played in keys:
        cells += [spread([m["calendar"][key] for m in ms], format_calendar),
                  spread([played(m) for m in ms], format_duration)]
    cells += [spread([m["crystals_per_day"] for m in ms], lambda v: f"{v:.0f}"),
              spread([m["offline_share"] for m in ms], format_percent)]
    lines.append("| " + " | ".join(cells) + " |")
    return lines


def sessions_text(sessions):
    minutes, every = sessions
    return (f"a session of {minutes:g} game minutes every {every:g} hours, the game closed in "
            "between and started again on the same save with the clock moved on")


def build_document(sections, hours, sessions=(15.0, 3.0)):
    """balance.md: the tables of each profile and mode measured. `sections` holds (profile or
    None, mode or None, runs, the directory of its plots relative to balance.md)."""
    count = len(sections[0][2])
    low, high = TAP_SHARE_RANGE
    several = len(sections) > 1
    text = [
        "# Measured balance",
        "",
        f"{count} seeded headless autoplay runs of {hours:g} game hours of play each"
        + (" in each profile and mode" if several else "") +
        " (times are game time played from a fresh save past the tutorial, to the minute; — = "
        "not within the run).",
        "",
        f"Tap share: tap damage × 5 ÷ (tap damage × 5 + mercenary damage per second), the median "
        f"over the first run's minutes after minute {TAP_SHARE_FROM / 60:g}, and how many of those "
        f"minutes fall outside {100 * low:.0f}–{100 * high:.0f} %.",
        "",
    ]
    for profile, mode, runs, plots in sections:
        title = ", ".join(x for x in (profile, mode) if x)
        if several:
            text += [f"## {title.capitalize()}", ""]
        if profile:
            said = sessions_text(sessions) if profile == "sessions" else PROFILES[profile]
            text += [f"Profile: {profile} ({said}).", ""]
        if mode:
            text += [f"Mode: {mode} ({MODES[mode]}).", ""]
        text += table_lines(runs) + [""]
        text += ["Calendar time (days and hours on the device clock from the first start) and "
                 "time played; crystals per calendar day; offline coins: the sleeping pig's "
                 "share of all coins earned.", ""]
        text += pace_lines(runs) + [""]
        where = plots + "/" if plots else ""
        text += [
            f"Plots: `{where}area.png` (area against hours), `{where}coins.png` (coins ever "
            f"earned), `{where}damage.png` (tap damage and mercenary damage per second against "
            f"the monster's hit points), `{where}tap_share.png` (the taps' share of the damage "
            "per second at 5 taps a second and at the bot's taps); prestiges are marked"
            + (", hours are hours played" if profile == "sessions" else "") + ".",
            "",
        ]
    return "\n".join(text)


def build_table(runs, hours, mode=None):
    """The markdown of balance.md for one set of runs."""
    return build_document([(None, mode, runs, "")], hours)


# ---- plotting ----


def as_float(value):
    return float(value) if value < FLOAT_CAP else FLOAT_CAP


def positive(values):
    """Floats for a log axis: zero and below left out (NaN)."""
    return [as_float(v) if v > 0 else math.nan for v in values]


def mark_prestiges(ax, rows, color):
    for t in prestige_moments(rows):
        ax.axvline(t / 3600.0, color=color, linestyle=":", linewidth=1)


def plot(runs, out_dir, hours_label="game hours"):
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
    ax.set_xlabel(hours_label)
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
    ax.set_xlabel(hours_label)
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
        ax.set_xlabel(hours_label)
        if i == 0:
            ax.legend(fontsize=8)
    for j in range(len(runs), grid_rows * cols):
        axes[j // cols][j % cols].axis("off")
    fig.suptitle("Damage against monster hit points (dotted red: prestige)")
    fig.tight_layout()
    written.append(os.path.join(out_dir, "damage.png"))
    fig.savefig(written[-1], dpi=100)
    plt.close(fig)

    low, high = TAP_SHARE_RANGE
    fig, axes = plt.subplots(grid_rows, cols, figsize=(6 * cols, 3.2 * grid_rows), squeeze=False,
                             sharex=True, sharey=True)
    for i, (seed, rows) in enumerate(runs):
        ax = axes[i // cols][i % cols]
        t = [r["game_seconds"] / 3600.0 for r in rows]
        ax.axhspan(100 * low, 100 * high, color="green", alpha=0.08)
        ax.plot(t, [100 * r.get("tap_share_5", math.nan) for r in rows], color=colors[0],
                label="at 5 taps / s")
        # The bot's share counts the taps since the row before: the short last row has next to
        # none.
        spans = [r["game_seconds"] - p["game_seconds"] for p, r in zip([{"game_seconds": 0.0}] +
                                                                       rows, rows)]
        ax.plot(t, [100 * r.get("tap_share", math.nan) if span > 59.0 else math.nan
                    for r, span in zip(rows, spans)], color=colors[1],
                linewidth=0.8, alpha=0.7, label="at the bot's taps")
        mark_prestiges(ax, rows, "red")
        ax.set_ylim(0, 100)
        ax.set_title(f"seed {seed}")
        ax.grid(alpha=0.3)
        ax.set_xlabel(hours_label)
        ax.set_ylabel("% of damage / s")
        if i == 0:
            ax.legend(fontsize=8, loc="upper right")
    for j in range(len(runs), grid_rows * cols):
        axes[j // cols][j % cols].axis("off")
    fig.suptitle(f"Taps' share of the damage per second (band: {100 * low:.0f}–{100 * high:.0f} "
                 "%, dotted red: prestige)")
    fig.tight_layout()
    written.append(os.path.join(out_dir, "tap_share.png"))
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


class SteadyRun:
    """One seed played in one go: one korvel process."""

    def __init__(self, name, timeline, work, cmd):
        self.name = name
        self.timeline = timeline
        self.work = work
        self.log = open(os.path.join(work, "korvel.log"), "w")
        self.proc = subprocess.Popen(cmd, stdout=self.log, stderr=self.log,
                                     stdin=subprocess.DEVNULL)
        self.returncode = None

    def poll(self):
        self.returncode = self.proc.poll()
        return self.returncode

    def progress(self):
        """(game seconds played, area) so far."""
        row = last_row(self.timeline)
        return row if row else (0.0, 1)

    def failure_log(self):
        return os.path.join(self.work, "korvel.log")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.log.close()
        self.returncode = self.proc.returncode


def join_session(out, session_csv, played, calendar, offline_before, header_written):
    """Appends a session's timeline to the joined one: game_seconds become time played,
    calendar_seconds the device clock's time since the first start, offline_coins a running
    total. Returns (the session's last game_seconds, its offline coins)."""
    last_seconds, last_offline = 0.0, 0
    with open(session_csv, newline="") as f:
        reader = csv.DictReader(f)
        names = list(reader.fieldnames or [])
        writer = csv.writer(out, lineterminator="\n")
        if not header_written:
            writer.writerow(names + ["calendar_seconds"])
        for row in reader:
            t = float(row["game_seconds"])
            last_seconds = t
            values = dict(row)
            values["game_seconds"] = f"{played + t:.3f}"
            if "offline_coins" in values:
                last_offline = int(values["offline_coins"])
                values["offline_coins"] = str(offline_before + last_offline)
            writer.writerow([values[n] for n in names] + [f"{calendar + t:.3f}"])
    out.flush()
    return last_seconds, last_offline


class SessionsRun(threading.Thread):
    """One seed played as a person who comes and goes: a korvel start per session on one save,
    the device clock (and online the time server's, one server per session) at the session's
    calendar time; the sessions' timelines joined into one."""

    def __init__(self, name, timeline, work, base_cmd, seconds, session_seconds, every_seconds,
                 timeserver):
        super().__init__(daemon=True)
        self.name = name
        self.timeline = timeline
        self.work = work
        self.base_cmd = base_cmd
        self.seconds = seconds
        self.session_seconds = session_seconds
        self.every_seconds = every_seconds
        self.timeserver = timeserver
        self.returncode = None
        self.area = 1
        self.played = 0.0
        self.session = 0
        self.proc = None
        self.stopping = False
        self.lock = threading.Lock()
        self.start()

    def session_paths(self, k):
        stem = os.path.join(self.work, f"session-{k + 1:03d}")
        return stem + ".csv", stem + ".log"

    def run(self):
        try:
            self.returncode = self.play()
        except BaseException as e:  # reported like a failed run (a server that would not start)
            with open(os.path.join(self.work, "korvel.log"), "a") as log:
                log.write(f"balance: {e}\n")
            self.returncode = 1

    def play(self):
        offline_total = 0
        with open(self.timeline, "w", newline="") as joined:
            k = 0
            while self.played < self.seconds - 1e-6:
                length = min(self.session_seconds, self.seconds - self.played)
                calendar = k * self.every_seconds
                session_csv, log_path = self.session_paths(k)
                rc = self.play_session(k, length, calendar, session_csv, log_path)
                if rc != 0:
                    shutil.copyfile(log_path, os.path.join(self.work, "korvel.log"))
                    return rc
                _, offline = join_session(joined, session_csv, self.played, calendar,
                                          offline_total, k > 0)
                offline_total += offline
                with self.lock:
                    self.played += length
                    self.session = k + 1
                k += 1
        return 0

    def play_session(self, k, length, calendar, session_csv, log_path):
        offset = START_TIME + calendar + 0.5 - time.time()
        cmd = self.base_cmd + ["--clock-offset", f"{offset:.3f}", "--seconds", f"{length:g}",
                               "--timeline", session_csv, "--report",
                               os.path.join(self.work, "report.json")]
        if self.timeserver:
            with TimeServer(self.timeserver, log_path + ".timeserver",
                            START_TIME + calendar - time.time()) as server:
                return self.run_korvel(cmd + ["--server", server.url()], log_path)
        return self.run_korvel(cmd + ["--offline"], log_path)

    def run_korvel(self, cmd, log_path):
        with open(log_path, "w") as log:
            with self.lock:
                if self.stopping:
                    return 130
                self.proc = subprocess.Popen(cmd, stdout=log, stderr=log,
                                             stdin=subprocess.DEVNULL)
            return self.proc.wait()

    def poll(self):
        return None if self.is_alive() else self.returncode

    def progress(self):
        with self.lock:
            played, k = self.played, self.session
        row = last_row(self.session_paths(k)[0]) if self.is_alive() else None
        # Between two sessions the area is the one the last session left.
        if row:
            self.area = row[1]
        return (played + (row[0] if row else 0.0), self.area)

    def failure_log(self):
        return os.path.join(self.work, "korvel.log")

    def stop(self):
        with self.lock:
            self.stopping = True
            proc = self.proc
        if proc and proc.poll() is None:
            proc.terminate()
        self.join(timeout=20)


def stop_all(runs):
    for r in runs:
        if r.poll() is None and isinstance(r, SteadyRun):
            r.proc.terminate()
    for r in runs:
        r.stop()


def run(args):
    korvel = os.path.abspath(args.korvel)
    if not os.access(korvel, os.X_OK):
        raise SystemExit(f"balance: no korvel at {korvel}")
    out_dir = os.path.abspath(args.out)
    os.makedirs(out_dir, exist_ok=True)
    modes = ["online", "offline"] if args.mode == "both" else [args.mode]
    profiles = ["steady", "sessions"] if args.profile == "both" else [args.profile]
    # One profile and mode write straight into DIR; several give each its own folder
    # (DIR/PROFILE/MODE) and DIR/balance.md all tables.
    groups = []
    for profile in profiles:
        for mode in modes:
            parts = ([profile] if len(profiles) > 1 else []) + ([mode] if len(modes) > 1 else [])
            groups.append((profile, mode, os.path.join(out_dir, *parts)))
    raise_on_sigterm()
    program = os.path.abspath(args.timeserver or
                              os.path.join(os.path.dirname(korvel), "korvel-timeserver"))
    if "online" in modes and not os.access(program, os.X_OK):
        raise SystemExit(f"balance: no time server at {program}")
    if not any(p == "steady" and m == "online" for p, m, _ in groups):
        play(args, korvel, out_dir, groups, None, program)
        return
    # The steady runs share one server, its clock shifted like their device clocks.
    with TimeServer(program, os.path.join(out_dir, "timeserver.log"),
                    START_TIME - time.time()) as server:
        sys.stderr.write(f"balance: time server on {server.url()}\n")
        play(args, korvel, out_dir, groups, server, program)


def play(args, korvel, out_dir, groups, server, timeserver):
    """Plays every seed of every group (profile, mode, directory) side by side, then writes the
    tables and plots."""
    seconds = args.hours * 3600.0
    runs = []
    started = time.monotonic()
    short = {"online": "on", "offline": "off", "steady": "st", "sessions": "se"}
    several_profiles = len({g[0] for g in groups}) > 1
    several_modes = len({g[1] for g in groups}) > 1
    try:
        for profile, mode, work_dir in groups:
            os.makedirs(work_dir, exist_ok=True)
            label = "".join(f"{short[x]} " for x, many in ((profile, several_profiles),
                                                           (mode, several_modes)) if many)
            for seed in range(1, args.seeds + 1):
                work = os.path.join(work_dir, f"seed-{seed}")
                shutil.rmtree(work, ignore_errors=True)
                os.makedirs(work)
                timeline = os.path.join(work_dir, f"timeline-seed-{seed}.csv")
                if os.path.exists(timeline):
                    os.remove(timeline)
                base = [korvel, "--headless", "--skip-tutorial", "--autoplay", "--seed", str(seed),
                        "--autoplay-rate", f"{args.rate:g}", "--data-dir", work] + args.extra
                name = f"{label}s{seed}"
                if profile == "sessions":
                    runs.append(SessionsRun(name, timeline, work, base, seconds,
                                            args.session_minutes * 60.0, args.every_hours * 3600.0,
                                            timeserver if mode == "online" else None))
                    continue
                network = ["--server", server.url()] if mode == "online" else ["--offline"]
                # The device clock starts at START_TIME: korvel takes the whole second of its
                # first reading, and half a second to spare covers the time it takes to get there.
                offset = START_TIME + 0.5 - time.time()
                cmd = base + network + [
                    "--clock-offset", f"{offset:.3f}", "--seconds", f"{seconds:g}",
                    "--timeline", timeline, "--report", os.path.join(work, "report.json")]
                runs.append(SteadyRun(name, timeline, work, cmd))
        watch(args, runs, seconds, started)
    finally:
        # On an error or Ctrl-C no run is left playing on its own.
        stop_all(runs)
    wall = time.monotonic() - started
    failed = [r for r in runs if r.returncode != 0]
    if failed:
        for r in failed:
            path = r.failure_log()
            sys.stderr.write(f"balance: run {r.name} failed; the end of {path}:\n")
            try:
                with open(path, errors="replace") as f:
                    sys.stderr.write("".join(f.readlines()[-20:]))
            except OSError:
                pass
        raise SystemExit(1)
    rate = seconds * len(runs) / wall if wall > 0 else 0.0
    sys.stderr.write(f"balance: {len(runs)} runs "
                     f"({', '.join(', '.join(x for x in g[:2] if x) for g in groups)}) in "
                     f"{wall:.0f} s ({rate / len(runs):.0f} game s per wall s each)\n")
    written = []
    sections = []
    sessions = (args.session_minutes, args.every_hours)
    for profile, mode, work_dir in groups:
        timelines = [r.timeline for r in runs if os.path.dirname(r.timeline) == work_dir]
        group_runs = read_runs(timelines)
        table = build_document([(profile, mode, group_runs, "")], args.hours, sessions)
        with open(os.path.join(work_dir, "balance.md"), "w") as f:
            f.write(table)
        label = "hours played" if profile == "sessions" else "game hours"
        written += [os.path.join(work_dir, "balance.md")] + plot(group_runs, work_dir, label)
        sections.append((profile, mode, group_runs, os.path.relpath(work_dir, out_dir)))
    if len(groups) > 1:
        table = build_document(sections, args.hours, sessions)
        with open(os.path.join(out_dir, "balance.md"), "w") as f:
            f.write(table)
        written.insert(0, os.path.join(out_dir, "balance.md"))
    print(table)
    print("written: " + ", ".join(written))


def watch(args, runs, seconds, started):
    """The progress line, until every run has ended."""
    tty = sys.stderr.isatty()
    last_print = 0.0
    while True:
        running = [r for r in runs if r.poll() is None]
        now = time.monotonic()
        if not running or now - last_print >= (1.0 if tty else 30.0):
            last_print = now
            parts = []
            done_seconds = 0.0
            for r in runs:
                at, area = r.progress()
                done_seconds += seconds if r.poll() is not None else at
                parts.append(f"{r.name} area {area}")
            percent = 100.0 * done_seconds / (seconds * len(runs)) if seconds > 0 else 100.0
            line = (f"balance: {percent:5.1f}% of {len(runs)} × {args.hours:g} h, "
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
    r.add_argument("--rate", type=float, default=5.0,
                   help="the bot's taps per second (default 5)")
    r.add_argument("--out", default="build/balance", help="output directory")
    r.add_argument("--mode", choices=["online", "offline", "both"], default="both",
                   help="online (a local time server answers), offline (no network), or both "
                        "side by side (the default)")
    r.add_argument("--offline", dest="mode", action="store_const", const="offline",
                   help="the same as --mode offline")
    r.add_argument("--profile", choices=["steady", "sessions", "both"], default="both",
                   help="steady (each seed in one go), sessions (a person who comes and goes), "
                        "or both (the default)")
    r.add_argument("--session-minutes", type=float, default=15.0,
                   help="sessions: game minutes played per session (default 15)")
    r.add_argument("--every-hours", type=float, default=3.0,
                   help="sessions: hours from one session's start to the next (default 3)")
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
        if args.session_minutes <= 0 or args.every_hours * 60.0 < args.session_minutes:
            parser.error("--session-minutes must be positive and fit within --every-hours")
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
