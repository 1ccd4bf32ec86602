#!/usr/bin/env bash
# The long crash soak of the preference store: the suite's SIGKILL rounds, many more times.
# usage: scripts/prefs-soak.sh [ROUNDS_PER_CASE]   (default 2000; three cases run in parallel)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
rounds="${1:-2000}"
case "$rounds" in
  '' | *[!0-9]*) echo "prefs-soak: ROUNDS_PER_CASE must be a positive number, not '$rounds'" >&2; exit 2 ;;
esac

./nightward build debug >/dev/null
tests="build/debug/tests/engine/prefs/nw_tests_prefs"
pids=()
for saving in Flush Background MixedWithErase; do
  NW_PREFS_CRASH_ROUNDS="$rounds" "$tests" --gtest_brief=1 \
    --gtest_filter="Kills/PrefsCrashTest.EveryKillLeavesACompleteCommittedGeneration/$saving" &
  pids+=("$!")
done
status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
if [ "$status" -eq 0 ]; then
  echo "prefs-soak: $((rounds * 3)) kills, every file sound and complete"
else
  echo "prefs-soak: FAILED (see above)" >&2
fi
exit "$status"
