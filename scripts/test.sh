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
# Every source compiles on its own: the unity batches hide a source's missing #include behind the
# sources before it in its batch. scripts/sorgenti_da_soli.py compiles alone (syntax only, through
# ccache) the sources the build compiled after another in a batch: every source the last commit
# changed (after a merge, the whole merged branch), then those including a header it changed,
# then the rest of the tree in an order of the commit's own, for at most
# BV_SORGENTI_DA_SOLI_SECONDI seconds (default 180). A whole pass over a cold cache takes about 30
# minutes on two cores; ccache keeps each source that passed, so successive runs go round the tree. BV_SORGENTI_DA_SOLI=tutti checks every source without a limit, =0 none.
case "${BV_SORGENTI_DA_SOLI:-1}" in
  0) ;;
  tutti) python3 scripts/sorgenti_da_soli.py build/asan --jobs "$jobs" ;;
  *)
    dopo=()
    if git rev-parse -q --verify HEAD~1 >/dev/null 2>&1; then dopo=(--prima HEAD~1); fi
    python3 scripts/sorgenti_da_soli.py build/asan --jobs "$jobs" ${dopo[@]+"${dopo[@]}"} --secondi "${BV_SORGENTI_DA_SOLI_SECONDI:-180}"
    ;;
esac
# The tests write thousands of small databases and job files, each commit flushed to the disk:
# under eatmydata those flushes return at once (nothing here has to survive a power cut), and
# the suite spends its time testing instead of waiting for the disk. eatmydata's library is
# preloaded before the sanitizer's runtime, which the asan test preset allows
# (verify_asan_link_order=0).
eat=$(command -v eatmydata || true)
$eat ctest --preset asan -j "$jobs" "$@"
