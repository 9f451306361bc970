#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (preset "asan",
# folder build/asan) and runs every test under them. Any report (memory error, leak,
# undefined behaviour) fails the test that shows it. Known leaks of the system libraries
# are listed, with their reasons, in scripts/lsan.supp.
#
#   scripts/sanitizers.sh [ctest arguments...]     e.g. -R test_platform_ini
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${BV_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
# Disk flushes skipped as in scripts/test.sh; eatmydata's library is preloaded before the
# sanitizer's runtime, which the asan test preset allows (verify_asan_link_order=0).
eat=$(command -v eatmydata || true)
$eat ctest --preset asan -j "$jobs" "$@"
