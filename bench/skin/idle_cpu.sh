#!/usr/bin/env bash
# The idle program's CPU use: the main window shown and left alone for a
# while, beside xmessage idle on the same private Xvfb in the same run. The
# repaint tick must cost nothing when nothing changed.
#
#   bench/skin/idle_cpu.sh [seconds]     (after building into build/)
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-10}
program=build/sovra-resolver
[[ -x $program ]] || { echo "idle_cpu.sh: build first (cmake --build build)" >&2; exit 1; }

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pids=()
trap 'kill "${pids[@]}" $xvfb 2>/dev/null' EXIT
read -r -u "$fd" number
export DISPLAY=:$number LANG=C.UTF-8

"$program" & pids+=($!)
xmessage "sovra" & pids+=($!)
sleep 2  # both up and painted

# User and system time of a process in clock ticks (fields 14 and 15 of
# /proc/PID/stat; the name in field 2 has no spaces here).
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
ticks_per_second=$(getconf CLK_TCK)
before=() ; for pid in "${pids[@]}"; do before+=("$(cpu_ticks "$pid")"); done
sleep "$seconds"
names=("sovra-resolver" "xmessage")
echo "CPU use over ${seconds} s idle, in % of one core:"
for i in "${!pids[@]}"; do
  used=$(( $(cpu_ticks "${pids[$i]}") - before[i] ))
  awk -v n="${names[$i]}" -v t="$used" -v hz="$ticks_per_second" -v s="$seconds" \
    'BEGIN {printf "  %-16s %6.3f %%  (%d ticks)\n", n, 100 * t / hz / s, t}'
done
