#!/usr/bin/env bash
# Remakes the README's screenshots with `nightward shot` (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
run() { if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1920x1080x24" "$@"; fi; }
shot() { run ./nightward shot --size 1280x720 "$@" | tail -1; }
shot --scene 11 --script docs/screenshots/prologue.txt --frame 30 --out docs/screenshots/prologue.png
shot --scene 3 --script docs/screenshots/home-at-night.txt --frame 35 --out docs/screenshots/home-at-night.png
shot --scene 10 --script docs/screenshots/main-menu-japanese.txt --frame 30 --out docs/screenshots/main-menu-japanese.png
shot --scene 4 --script docs/screenshots/hospital.txt --frame 40 --out docs/screenshots/hospital.png
shot --scene 12 --script docs/screenshots/second-floor.txt --frame 40 --out docs/screenshots/second-floor.png
