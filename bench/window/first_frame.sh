#!/usr/bin/env bash
# Process start to the first presented frame, the game against the blank SDL2 program: `runs`
# starts of each, taken in turn on a virtual 1280x720 screen, each stopping at its first frame.
# One start swings by tens of milliseconds with the machine, so this prints the median and the
# quartiles of each, and the ratio of the medians.
#   bench/window/first_frame.sh build/release [runs]
set -euo pipefail
build=${1:-build/release}
runs=${2:-40}
source "$(dirname "$0")/run_on_screen.sh"
for i in $(seq "$runs"); do
    run "$build/bench/bench_blank_window" --first-frame
    run "$build/bench/bench_game_window" --first-frame
done | python3 -c '
import json, statistics, sys
times = {}
for line in sys.stdin:
    r = json.loads(line)
    times.setdefault(r["program"], []).append(r["first_frame_ms"])
def row(name):
    q1, median, q3 = statistics.quantiles(times[name], n=4)
    return median, f"{median:.1f} ms ({q1:.1f}-{q3:.1f})"
n = len(times["game"])
g, game = row("game")
z, blank = row("blank SDL2")
print("| figure | game | blank SDL2 | ratio |")
print("|---|---|---|---|")
print(f"| process start to first presented frame, median (quartiles) | {game} | {blank} | {g / z:.2f}x |")
print(f"({n} starts of each, taken in turn)")
'
