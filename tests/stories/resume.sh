#!/usr/bin/env bash
# Quitting and restarting at a stage resumes in that stage's scene:
#   resume.sh STAGE SCENE SCRIPT STORE
# The first run starts on a store holding only the stage; a second, new runner plays the same
# road on the store the first one left. Both must end in SCENE with the stage unchanged.
set -u
stage="$1" scene="$2" script="$3" store="$4"
here="$(cd "$(dirname "$0")" && pwd)"
road="$(mktemp -d)"
trap 'rm -rf "$road"' EXIT
rm -f "$store" "$store"-*
checks="expect scene $scene"$'\n'"expect stage $stage"$'\n'
{ echo "pref set Progressing int $stage"; cat "$script"; echo "$checks"; } >"$road/first.txt"
{ cat "$script"; echo "$checks"; } >"$road/second.txt"
for run in first second; do
  if ! "$here/../../nightward" run --prefs "$store" --script "$road/$run.txt"; then
    echo "resume: the $run run at stage $stage did not resume in scene $scene" >&2
    exit 1
  fi
done
