#!/usr/bin/env bash
# Runs the tests that boot units, start processes or open windows N times on a loaded machine: each
# round is two runs of the same tests side by side, each as parallel as the machine has processors,
# so every test meets the other run's units, processes and displays. Every failure is reported with
# its round; the output of each run is kept in BUILD/repeat/. Exit code 1 when any test failed.
#
#   tests/repeat_under_load.sh [N] [BUILD] [-- CTEST SELECTION...]
#
# N defaults to 10, BUILD to build/test (made by ./unit test); the selection defaults to the tests
# of the libraries below (their CTest labels).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

rounds="${1:-10}"
[ $# -gt 0 ] && [ "$1" != -- ] && shift
build="${1:-$here/build/test}"
[ $# -gt 0 ] && [ "$1" != -- ] && shift
[ "${1:-}" = -- ] && shift
selection=("$@")
if [ ${#selection[@]} -eq 0 ]; then
  selection=(-L '^(corvane|setting|tuner|bluetooth|movix|demo|framework|unit_tests|unit_viewer|platform_kernel|platform_devices|platform_pixbase|platform_fs|sim_mcu|sim_navi|sim_unit|sim_btmodule|sim_camera|refitter|update_boot_tests)$')
fi
case "$rounds" in '' | *[!0-9]*) echo "repeat_under_load: N must be a number, not '$rounds'" >&2; exit 2 ;; esac
[ -f "$build/CTestTestfile.cmake" ] || { echo "repeat_under_load: no tests in $build (run ./unit test first)" >&2; exit 2; }

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
jobs="$(nproc)"
logs="$build/repeat"
mkdir -p "$logs"
rm -f "$logs"/round-*.log
# CTest lists a test program's cases anew when the program is newer than its list, and two runs
# side by side would write and read the same list at once: one run brings every list up to date
# first.
ctest --test-dir "$build" -N >/dev/null 2>&1

# The names of the tests a run's output gives as failed (failed, timed out, crashed or not run).
failures_in() { sed -n '/^The following tests FAILED:/,$ s/^[[:space:]]*[0-9]* - //p' "$1"; }

total=0
tests_per_run=0
for round in $(seq 1 "$rounds"); do
  pids=()
  for side in a b; do
    ctest --test-dir "$build" -j "$jobs" -LE fuzz --timeout 120 --output-on-failure "${selection[@]}" \
      >"$logs/round-$round-$side.log" 2>&1 &
    pids+=($!)
  done
  statuses=()
  for pid in "${pids[@]}"; do
    wait "$pid"
    statuses+=($?)
  done
  line="round $round:"
  i=0
  for side in a b; do
    log="$logs/round-$round-$side.log"
    ran="$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log")"
    [ -n "$ran" ] && tests_per_run="$ran"
    mapfile -t failed < <(failures_in "$log")
    if [ "${statuses[$i]}" -ne 0 ] && [ ${#failed[@]} -eq 0 ]; then failed=("ctest ended with ${statuses[$i]}, see $log"); fi
    line+=" run $side ${#failed[@]} failed;"
    for name in "${failed[@]}"; do
      echo "round $round, run $side: FAILED $name (output in $log)"
    done
    total=$((total + ${#failed[@]}))
    i=$((i + 1))
  done
  echo "$line"
done
echo "$total failures in $rounds rounds of two side-by-side runs of $tests_per_run tests"
[ "$total" -eq 0 ]
