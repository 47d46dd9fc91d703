#!/usr/bin/env bash
# The window figures side by side: the game and the blank SDL2 program, each run `runs` times
# on a virtual 1280x720 screen; prints each run's figures and the best of each.
#   bench/window/compare.sh build/release [runs] [frames]
# Where the game's memory is, at its checkpoints (window, built scene, first frame, end):
#   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_game_window 600 --memory-map
set -euo pipefail
build=${1:-build/release}
runs=${2:-3}
frames=${3:-600}
source "$(dirname "$0")/run_on_screen.sh"
for i in $(seq "$runs"); do
    run "$build/bench/bench_blank_window" "$frames"
    run "$build/bench/bench_game_window" "$frames"
done | tee /dev/stderr | python3 -c '
import json, sys
rows = [json.loads(l) for l in sys.stdin]
best = {}
for r in rows:
    b = best.setdefault(r["program"], dict(r))
    for k in ("first_frame_ms", "cpu_ms_per_frame", "peak_mib"):
        b[k] = min(b[k], r[k])
g, z = best["game"], best["blank SDL2"]
print("| figure | game | blank SDL2 | ratio |")
print("|---|---|---|---|")
for k, name, unit in (("first_frame_ms", "process start to first presented frame", "ms"),
                      ("cpu_ms_per_frame", "CPU per frame in the window (all threads)", "ms"),
                      ("peak_mib", "peak memory, window", "MiB")):
    print(f"| {name} | {g[k]:.1f} {unit} | {z[k]:.1f} {unit} | {g[k] / z[k]:.2f}x |")
enemies = g["active_enemies"]
print(f"(best of each over the runs; game field: {enemies} active enemies)")
'
