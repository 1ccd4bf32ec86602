#!/usr/bin/env bash
# Runs a command and succeeds only when it exits with the given status:
#   expect-exit.sh STATUS COMMAND...
# A store named by NW_FRESH_PREFS is removed first, so that every run starts from nothing.
set -u
want="$1"
shift
if [ -n "${NW_FRESH_PREFS:-}" ]; then
  rm -f "$NW_FRESH_PREFS" "$NW_FRESH_PREFS"-*
fi
"$@"
got=$?
if [ "$got" -ne "$want" ]; then
  echo "expect-exit: exit status $got, wanted $want" >&2
  exit 1
fi
