#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (preset "fuzz", folder build/fuzz) and runs
# each for the given number of seconds, then prints its executions, coverage and crashes.
#
#   scripts/fuzz.sh [seconds] [target...]      default: 60 seconds, every target
#
# Each target starts from its starting inputs (fuzz/corpus/<target>/) and keeps the inputs it
# finds in build/fuzz/corpus/<target>/, so a later run goes on from there. A crashing input
# is saved in build/fuzz/crash/<target>/ (replay it: build/fuzz/fuzz/<target> <file>); the
# script then ends with status 1 (a timeout only when its input stops again replayed alone).
# FUZZ_JOBS (default 1) targets run at once, each on one core.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh fuzz

secs=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_ini fuzz_numeri fuzz_rtf fuzz_zip fuzz_sfondo fuzz_vti fuzz_indice fuzz_jet
           fuzz_lavoro_edb fuzz_dati_ddb fuzz_bvg_mdb fuzz_importazione fuzz_xml_cened2008 fuzz_xml_cenedpiu fuzz_clima)
fi

cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "${BUILD_JOBS:-2}" --target "${targets[@]}"

root=$PWD
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

# Seconds an input may run before libFuzzer stops at it as a hang.
limite() {
  # fuzz_jet reads a Jet file as the program does, in a child that is stopped at the program's
  # limits (1 s of processor time for the catalogue, 60 s for the rows, 150 s of wall clock):
  # the target's own limits act first.
  if [ "$1" = fuzz_jet ]; then echo 180; else echo 20; fi
}

run_one() {
  local t=$1 work=build/fuzz/corpus/$1 crash=build/fuzz/crash/$1 len=16384 extra=()
  # A run reports what it found itself: the findings of an earlier run go to crash/<target>.prima.
  if [ -d "$crash" ] && [ -n "$(ls -A "$crash")" ]; then rm -rf "$crash.prima"; mv "$crash" "$crash.prima"; fi
  rm -rf "$crash.non-riprodotti" "build/fuzz/$t.replay.log"
  mkdir -p "$work" "$crash"
  # The Jet reader starts from the readable public Jet samples of the tests, whole (a Jet file
  # is made of 2 or 4 KB pages: the samples are 96 to 328 KB). The files whose reading passed
  # the program's limits in earlier runs (kept by the target in corpus/fuzz_jet.oltre-i-limiti)
  # are replayed too: each is refused within its second of processor time.
  if [ "$t" = fuzz_jet ]; then
    len=400000
    mkdir -p "$work.oltre-i-limiti"
    extra=(tests/convert/dati/jet "$work.oltre-i-limiti")
  fi
  # The weather-file reader starts also from a whole year in the PVGIS CSV and the EPW layouts,
  # written by scripts/semi_clima.sh (about 280 and 370 KB): an input must be that long for the
  # reading to reach the monthly values.
  if [ "$t" = fuzz_clima ]; then
    len=400000
    bash scripts/semi_clima.sh "build/fuzz/semi/$t"
    extra=("build/fuzz/semi/$t")
  fi
  # -rss_limit_mb: a single input that needs more than 2 GB is a finding (an unpacking bomb).
  BV_FUZZ_OLTRE_I_LIMITI="$root/$work.oltre-i-limiti" \
  "build/fuzz/fuzz/$t" -max_total_time="$secs" -print_final_stats=1 -max_len="$len" -timeout="$(limite "$t")" \
    -rss_limit_mb=2048 -artifact_prefix="$crash/" "$work" "fuzz/corpus/$t" "${extra[@]}" >"build/fuzz/$t.log" 2>&1 || true
}

pids=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  while [ "$(jobs -rp | wc -l)" -ge "${FUZZ_JOBS:-1}" ]; do wait -n || true; done
done
wait

# A run that stopped at an input for longer than -timeout is replayed alone: on a machine busy
# with other work a process can stall that long on an input it runs in milliseconds. An input
# that then ends in time is no finding (it is kept in crash/<target>.non-riprodotti/).
for t in "${targets[@]}"; do
  for f in build/fuzz/crash/$t/timeout-*; do
    [ -e "$f" ] || continue
    replay=$(mktemp)
    if "build/fuzz/fuzz/$t" -timeout="$(limite "$t")" -rss_limit_mb=2048 "$f" >"$replay" 2>&1; then
      mkdir -p "build/fuzz/crash/$t.non-riprodotti"
      mv "$f" "build/fuzz/crash/$t.non-riprodotti/"
      echo "$t: $(basename "$f") ends in time when replayed alone: not a finding"
    fi
    cat "$replay" >>"build/fuzz/$t.replay.log"
    rm -f "$replay"
  done
done

status=0
# cov0: the edges covered once the starting inputs have run; cov: at the end of the run.
printf '%-20s %12s %8s %8s %8s %8s %s\n' target executions exec/s cov0 cov ft crashes
for t in "${targets[@]}"; do
  log=build/fuzz/$t.log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov0=$(grep 'INITED' "$log" | grep -o 'cov: [0-9]*' | head -1 | cut -d' ' -f2 || true)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)
  crashes=$(find "build/fuzz/crash/$t" -type f | wc -l)
  printf '%-20s %12s %8s %8s %8s %8s %s\n' "$t" "${execs:-?}" "${rate:-?}" "${cov0:-?}" "${cov:-?}" "${ft:-?}" "$crashes"
  if [ -d "build/fuzz/corpus/$t.oltre-i-limiti" ]; then
    echo "  $t: $(find "build/fuzz/corpus/$t.oltre-i-limiti" -type f | wc -l) inputs refused at the reading's limits, as the program refuses them (build/fuzz/corpus/$t.oltre-i-limiti/)"
  fi
  # Every finding of libFuzzer leaves its input in crash/<target>/; a sanitizer's report that
  # left none (from a child process of the code under test) fails the run too.
  if [ "$crashes" -gt 0 ] || grep -q 'ERROR: AddressSanitizer\|ERROR: LeakSanitizer\|runtime error:\|controllo fallito' "$log"; then
    status=1
    echo "  $t: see $log and build/fuzz/crash/$t/"
  fi
done
exit $status
