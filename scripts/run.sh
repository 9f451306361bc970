#!/usr/bin/env bash
# Installs what is missing, builds the programs (with the stand-ins of the sibling programs
# Bv310 with its window program Bv310Finestre, Bv420 and Bv480) and starts the building program from the staged install folder.
# Arguments are handed to the program (a job file path, for example).
#
# The certification program works on the job the building program has open: start it from
# the building program's job window (the certification entry of the left bar). With the
# building program running, `bash scripts/run.sh Bv470 '!'` starts it by hand and asks which
# of the open jobs to work on.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs" --target Bv410 Bv470 Bv310 Bv310Finestre Bv420 Bv480 stage_data
if [[ "${1:-}" == "Bv470" ]]; then
  shift
  exec build/dev/stage/Bv470 "$@"
fi
exec build/dev/stage/Bv410 "$@"
