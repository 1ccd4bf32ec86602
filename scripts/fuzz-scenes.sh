#!/usr/bin/env bash
# Fuzzes the scene loader with libFuzzer for SECONDS (default 600): scripts/fuzz.sh scenes.
set -euo pipefail
exec "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/fuzz.sh" scenes "$@"
