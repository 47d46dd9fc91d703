#!/usr/bin/env bash
# Starts the leaderboard service on the embedded SQLite store. Other options go to railtop-board
# (scripts/board.sh --help lists them).
#   --dev-cert       serve HTTPS with a self-signed certificate for this machine (made once; the game
#                    trusts it through its CA file setting, the path is printed)
#   --make-cert DIR  only make such a certificate and key in DIR, then exit
set -euo pipefail
cd "$(dirname "$0")/.."

data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/railtop"

make_cert() {
  local dir="$1"
  mkdir -p "$dir"
  # P-256 is quick to make; the names cover the ways a local game reaches the service.
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 825 \
    -subj "/CN=railtop-board local" -addext "subjectAltName=DNS:localhost,IP:127.0.0.1,IP:::1" \
    -keyout "$dir/key.pem" -out "$dir/cert.pem" 2>/dev/null
  chmod 600 "$dir/key.pem"
}

if [ "${1:-}" = "--make-cert" ]; then
  [ $# -eq 2 ] || { echo "usage: scripts/board.sh --make-cert DIR" >&2; exit 2; }
  make_cert "$2"
  exit 0
fi

args=()
tls=()
for a in "$@"; do
  if [ "$a" = "--dev-cert" ]; then
    cert_dir="$data_dir/board-cert"
    [ -f "$cert_dir/cert.pem" ] && [ -f "$cert_dir/key.pem" ] || make_cert "$cert_dir"
    echo "board: HTTPS with $cert_dir/cert.pem (give the game this file as its CA file)"
    tls=(--cert "$cert_dir/cert.pem" --key "$cert_dir/key.pem")
  else
    args+=("$a")
  fi
done

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target railtop-board
mkdir -p "$data_dir"
exec ./build/release/server/railtop-board --store "sqlite:$data_dir/board.db" "${tls[@]}" "${args[@]}"
