#!/usr/bin/env bash
# Fuzzes the scene loader with libFuzzer for SECONDS (default 600). The run starts from the
# corpus kept in tests/fixtures/fuzz-corpus and the shipped scenes; new inputs collect in build/fuzz/corpus and any
# crash in build/fuzz/crashes (copy it into tests/fixtures/fuzz-regressions to keep it).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SECONDS_TO_RUN="${1:-600}"
case "$SECONDS_TO_RUN" in
  '' | *[!0-9]*) echo "fuzz-scenes: SECONDS must be a whole number" >&2; exit 2 ;;
esac
FUZZER="$ROOT/build/fuzz/tests/fuzz/nw_fuzz_scene"
if [ ! -x "$FUZZER" ]; then
  echo "fuzz-scenes: $FUZZER is missing; build it with: cmake --preset fuzz && cmake --build --preset fuzz" >&2
  exit 2
fi
mkdir -p "$ROOT/build/fuzz/corpus" "$ROOT/build/fuzz/crashes"
exec "$FUZZER" "$ROOT/build/fuzz/corpus" "$ROOT/tests/fixtures/fuzz-corpus" "$ROOT/content/scenes" \
  -dict="$ROOT/tests/fuzz/scene.dict" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -timeout=10 \
  -artifact_prefix="$ROOT/build/fuzz/crashes/" -print_final_stats=1
