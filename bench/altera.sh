#!/usr/bin/env bash
# Every benchmark that compares its two sides fails when one value of either side changes: each
# is run at a small size three times, as it is (its exit status must not be 1: 0, or 2 for a
# goal missed on this machine) and with BV_BENCH_ALTERA=programma and =nudo (one value of the
# program's side, then of the bare loop's, changed before the comparison: the exit status must
# be 1). Prints one line a benchmark and exits 1 when one let a change pass.
#
#   bench/altera.sh [build folder, default build/release]
set -uo pipefail
cd "$(dirname "$0")/.."
b=${1:-build/release}/bench
casi=(
  "relazione/bench_relazione 1"
  "certificatoemilia/bench_certificatoemilia 1"
  "scala/bench_scala 1 10"
  "stamparisultati/bench_stamparisultati 1 10 --relazione=0"
  "stampa470/bench_stampa470 1"
  "verifiche/bench_verifiche 1"
  "importa/bench_importa 1"
  "convert/bench_convert 1"
  "convert/bench_convert_vecchio 1"
  "lavori/bench_lavori 1"
  "salvataggio/bench_salvataggio 1 lavoro"
  "righe/bench_righe 1 10"
  "lavoriostili/bench_lavori_ostili 1 bzip2 limite"
  "certificazione/bench_certificazione 1 50"
  "cenedpiu/bench_cenedpiu 1 1"
  "cened2008/bench_cened2008 1 10"
  "clima/bench_clima 3"
  "vti/bench_vti_programma 1 100"
  "calcolo/bench_calcolo 1 5"
  "struttura/bench_struttura_nuda 1 1"
  "report/bench_report 1"
  "paginaemilia/bench_paginaemilia 1"
  "avvio/bench_avvio 1"
  "jet/bench_jet 1"
  "memoria/bench_memoria 1 1"
  "convert/bench_convert_righe_doppie 300"
  "finestrecalcolo/bench_finestrecalcolo 1 50"
)
fallito=0
for c in "${casi[@]}"; do
  read -r programma argomenti <<<"$c"
  # shellcheck disable=SC2086
  env -u BV_BENCH_ALTERA "$b/$programma" $argomenti >/dev/null 2>&1; intatto=$?
  # shellcheck disable=SC2086
  BV_BENCH_ALTERA=programma "$b/$programma" $argomenti >/dev/null 2>&1; p=$?
  # shellcheck disable=SC2086
  BV_BENCH_ALTERA=nudo "$b/$programma" $argomenti >/dev/null 2>&1; n=$?
  esito="ok"
  if [ "$intatto" -eq 1 ] || [ "$intatto" -gt 2 ] || [ "$p" -ne 1 ] || [ "$n" -ne 1 ]; then esito="FAILED"; fallito=1; fi
  printf '%-42s as it is: %d   program side changed: %d   bare side changed: %d   %s\n' "$programma" "$intatto" "$p" "$n" "$esito"
done
exit $fallito
