#!/usr/bin/env bash
# Runs one libFuzzer target for SECONDS (default 600), after `cmake --build --preset fuzz`:
#   scenes  the scene loader (seeds: tests/fixtures/fuzz-corpus and the shipped scenes)
#   script  the runner's script parser (seeds: the stories and the runner's fixtures)
#   store   opening a store file of any bytes (seeds: tests/fixtures/fuzz-store-corpus)
# New inputs collect in build/fuzz/corpus[-TARGET], crashes in build/fuzz/crashes (keep each one
# found in tests/fixtures/fuzz-regressions[-TARGET], which the tests replay).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TARGET="${1:-}"
SECONDS_TO_RUN="${2:-600}"
case "$SECONDS_TO_RUN" in
  '' | *[!0-9]*) echo "fuzz: SECONDS must be a whole number" >&2; exit 2 ;;
esac
case "$TARGET" in
  scenes)
    program=nw_fuzz_scene corpus="$ROOT/build/fuzz/corpus" max_len=65536
    seeds=("$ROOT/tests/fixtures/fuzz-corpus" "$ROOT/content/scenes")
    options=(-dict="$ROOT/tests/fuzz/scene.dict")
    ;;
  script)
    program=nw_fuzz_script corpus="$ROOT/build/fuzz/corpus-script" max_len=8192
    seeds=("$ROOT/tests/stories" "$ROOT/tests/fixtures/runner")
    options=(-dict="$ROOT/tests/fuzz/script.dict")
    ;;
  store)
    program=nw_fuzz_store corpus="$ROOT/build/fuzz/corpus-store" max_len=65536
    seeds=("$ROOT/tests/fixtures/fuzz-store-corpus")
    options=()
    ;;
  *)
    echo "fuzz: unknown target '$TARGET' (scenes, script, store)" >&2
    exit 2
    ;;
esac
FUZZER="$ROOT/build/fuzz/tests/fuzz/$program"
if [ ! -x "$FUZZER" ]; then
  echo "fuzz: $FUZZER is missing; build it with: cmake --preset fuzz && cmake --build --preset fuzz" >&2
  exit 2
fi
mkdir -p "$corpus" "$ROOT/build/fuzz/crashes"
exec "$FUZZER" "$corpus" "${seeds[@]}" "${options[@]}" -max_total_time="$SECONDS_TO_RUN" \
  -max_len="$max_len" -timeout=10 -artifact_prefix="$ROOT/build/fuzz/crashes/$TARGET-" -print_final_stats=1
