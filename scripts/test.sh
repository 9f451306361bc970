#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
# The tests write thousands of small databases and job files, each commit flushed to the disk:
# under eatmydata those flushes return at once (nothing here has to survive a power cut), and
# the suite spends its time testing instead of waiting for the disk.
eat=$(command -v eatmydata || true)
$eat ctest --preset dev -j "$jobs"
