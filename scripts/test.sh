#!/usr/bin/env bash
# Installs what is missing, builds everything the tests need and runs every test, all under
# AddressSanitizer and UndefinedBehaviorSanitizer (preset "asan", folder build/asan): one build
# and one run, in which any report (memory error, leak, undefined behaviour) fails the test that
# shows it. Known leaks of the system libraries are listed, with their reasons, in
# scripts/lsan.supp. The programs themselves are built and started by scripts/run.sh (preset
# "dev"); the benchmarks by the "release" preset.
#
#   scripts/test.sh [ctest arguments...]     e.g. -R test_platform_ini
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${BV_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
# The unity batches hide a source's missing #include behind the sources before it in its batch:
# BV_SORGENTI_DA_SOLI=1 compiles alone (syntax only) every source the last commit changed and every
# source including a header it changed. Not run by default: after a large merge it compiles most of
# the tree a second time, more than the test run's time allows on two cores.
if [ "${BV_SORGENTI_DA_SOLI:-0}" = 1 ] && git rev-parse -q --verify HEAD~1 >/dev/null 2>&1; then
  python3 scripts/sorgenti_da_soli.py build/asan --jobs "$jobs" --depuis HEAD~1
fi
# The tests write thousands of small databases and job files, each commit flushed to the disk:
# under eatmydata those flushes return at once (nothing here has to survive a power cut), and
# the suite spends its time testing instead of waiting for the disk. eatmydata's library is
# preloaded before the sanitizer's runtime, which the asan test preset allows
# (verify_asan_link_order=0).
eat=$(command -v eatmydata || true)
$eat ctest --preset asan -j "$jobs" "$@"
