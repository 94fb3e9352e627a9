#!/usr/bin/env bash
# Measures the whole program once: time from start to the first painted
# window and peak resident memory, as the median of several starts, beside
# xmessage started the same way on the same private Xvfb.
#
#   bench/startup/measure.sh [runs]     (after building into build/)
#
# The program's first window is its main window with the kit's controls; the
# run time's own bare window is measured beside it through the GUI tests'
# program, which loads a 492 x 273 window with one plain button.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-15}
probe=build/bench/startup/first_paint_probe
[[ -x $probe ]] || { echo "measure.sh: build first (cmake --build build)" >&2; exit 1; }

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
read -r -u "$fd" number
export DISPLAY=:$number LANG=C.UTF-8

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

measure() {
  local name=$1; shift
  local times=() rss=() anon=() cpu=()
  "$probe" "$@" >/dev/null  # warm the caches once
  for ((i = 0; i < runs; i++)); do
    read -r t m a u < <("$probe" "$@")
    times+=("$t")
    rss+=("$m")
    anon+=("$a")
    cpu+=("$u")
  done
  printf '%-30s %8s ms %8s ms CPU %8s KiB %8s KiB\n' "$name" "$(printf '%s\n' "${times[@]}" | median)" \
    "$(printf '%s\n' "${cpu[@]}" | median)" "$(printf '%s\n' "${rss[@]}" | median)" \
    "$(printf '%s\n' "${anon[@]}" | median)"
}

log=$(mktemp)
trap 'kill $xvfb 2>/dev/null; rm -f "$log"' EXIT
echo "median of $runs starts: time to first painted window, CPU time until then, peak RSS, anonymous RSS at paint"
measure "xmessage" xmessage "sovra"
measure "sovra-resolver" build/sovra-resolver
measure "run time window (tests/gui)" build/tests/gui/test_app window "$log"
