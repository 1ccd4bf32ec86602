#!/usr/bin/env bash
# Runs a command and succeeds only when it exits with the given status:
#   expect-exit.sh STATUS COMMAND...
set -u
want="$1"
shift
"$@"
got=$?
if [ "$got" -ne "$want" ]; then
  echo "expect-exit: exit status $got, wanted $want" >&2
  exit 1
fi
