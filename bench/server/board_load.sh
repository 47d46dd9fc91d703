#!/usr/bin/env bash
# The board's load run on loopback, on each backend in turn (fresh SQLite file, fresh redis-server on a
# unix socket), with release builds. Prints the load run's JSON lines.
#   bench/server/board_load.sh [--instances N] [--backends "sqlite redis"] [load options...]
# Load options (--players, --clients, --seconds, --read-share) go to bench_board_load.
set -euo pipefail
cd "$(dirname "$0")/../.."

instances=1
backends="sqlite redis"
load_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --instances) instances="$2"; shift 2 ;;
    --backends) backends="$2"; shift 2 ;;
    *) load_args+=("$1"); shift ;;
  esac
done

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target railtop-board bench_board_load >/dev/null

work="$(mktemp -d)"
pids=()
stop_all() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  pids=()
}
trap 'stop_all; rm -rf "$work"' EXIT

# Starts the instances on free ports; leaves their ports, comma separated, in $ports.
start_instances() {
  local store="$1" list=()
  for i in $(seq 1 "$instances"); do
    ./build/release/server/railtop-board --store "$store" --port 0 --threads 96 --registrations-per-hour 1000000 >/dev/null 2>"$work/board$i.log" &
    pids+=($!)
    for _ in $(seq 1 200); do
      grep -q serving "$work/board$i.log" && break
      sleep 0.05
    done
    list+=("$(sed -n 's/.*serving http:\/\/127.0.0.1:\([0-9]*\).*/\1/p' "$work/board$i.log")")
  done
  ports="$(IFS=,; echo "${list[*]}")"
}

for backend in $backends; do
  case "$backend" in
    sqlite) store="sqlite:$work/board.db" ;;
    redis)
      redis-server --port 0 --unixsocket "$work/redis.sock" --unixsocketperm 700 --save "" --appendonly no \
        --dir "$work" --loglevel warning >/dev/null &
      pids+=($!)
      for _ in $(seq 1 200); do [ -S "$work/redis.sock" ] && break; sleep 0.05; done
      store="redis+unix:$work/redis.sock" ;;
    *) echo "unknown backend $backend" >&2; exit 2 ;;
  esac
  start_instances "$store"
  ./build/release/bench/bench_board_load --ports "$ports" --label "$backend" "${load_args[@]}"
  stop_all
done
