#!/usr/bin/env bash
# The soak of the unit: its parts run one after the other on builds that ./unit soak made, each
# writing its log under build/soak/, the figures into build/soak/report.txt and a summary to the
# terminal. Exit code 1 when any part found a crash, a sanitizer report, a damaged file or a
# deadlock; 2 for a bad call.
#
#   tests/soak/soak.sh [--minutes N] PART...      PART: fuzz, kill or load
#
#   fuzz  every fuzz target of build/fuzz, as many side by side as there are jobs (UNIT_JOBS or the
#         processors), each for N minutes (default 60) or until its campaign has 10 million runs,
#         keeping its corpus and its campaign's count under build/fuzz between runs; a target's
#         failing inputs are in its artifacts folder.
#   kill  every kill test of build/test with 1000 rounds (UNIT_KILL_ROUNDS), the copier's cut test
#         at every file boundary and at 1000 random points.
#   load  a unit of the sanitizer build driven for N minutes (tests/soak/load_driver.cpp): frames,
#         touches, the card; its processes' memory every minute; a hang's stacks by gdb.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

minutes=60
parts=()
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes="${2:-}"; shift 2 ;;
    fuzz | kill | load) parts+=("$1"); shift ;;
    *) echo "soak: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
case "$minutes" in '' | *[!0-9]* | 0) echo "soak: --minutes needs a whole number above 0" >&2; exit 2 ;; esac
[ ${#parts[@]} -eq 0 ] && parts=(fuzz kill load)

out="$here/build/soak"
mkdir -p "$out"
report="$out/report.txt"
jobs="${UNIT_JOBS:-$(nproc)}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
{
  echo "soak of $(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo '?') on $(hostname), $(nproc) processors, $jobs jobs"
  echo "started $(date -u '+%Y-%m-%d %H:%M:%S UTC'), parts: ${parts[*]}, at most $minutes minutes each target or run"
} >"$report"

say() { echo "$*" | tee -a "$report"; }

# A target's campaign: the runs without a crash that its fuzzer has made over every soak so far, kept
# in "campaign-runs" beside its corpus. The campaign ends at 10 million runs; a crash starts it again.
campaign_goal=10000000

campaign_runs() { local n; n=$(cat "$1/campaign-runs" 2>/dev/null); case "$n" in '' | *[!0-9]*) echo 0 ;; *) echo "$n" ;; esac; }

set_campaign_runs() { echo "$2" >"$1/campaign-runs.new" && mv "$1/campaign-runs.new" "$1/campaign-runs"; }

# One fuzz target, run as its CTest test runs it but for the runs its campaign lacks or the minutes;
# prints "name runs seconds exec/s campaign result".
fuzz_one() {
  local name="$1" dir="$2"; shift 2
  local log="$out/fuzz/$name.log" args=() arg before
  before=$(campaign_runs "$dir")
  if [ "$before" -ge "$campaign_goal" ]; then
    printf '%-28s %10s runs %6s s %8s exec/s  campaign %10s  %s\n' "$name" 0 0 0 "$before" "done before, not run"
    return
  fi
  for arg in "$@"; do
    case "$arg" in -max_total_time=*) args+=("-max_total_time=$((minutes * 60))") ;; *) args+=("$arg") ;; esac
  done
  local start end result runs
  start=$(date +%s)
  (cd "$dir" && "${args[@]}" -runs=$((campaign_goal - before)) -print_final_stats=1) >"$log" 2>&1
  result=$?
  end=$(date +%s)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  [ -n "$runs" ] || runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -1)
  runs=${runs:-0}
  local seconds=$((end - start > 0 ? end - start : 1))
  local verdict=ok total=$((before + runs))
  if [ "$result" -ne 0 ]; then
    verdict="FAILED (exit $result, see $log; the campaign starts again)"
    total=0
  elif [ "$total" -ge "$campaign_goal" ]; then
    verdict="ok, campaign done"
  fi
  set_campaign_runs "$dir" "$total"
  printf '%-28s %10s runs %6s s %8s exec/s  campaign %10s  %s\n' "$name" "$runs" "$seconds" "$((runs / seconds))" "$total" "$verdict"
}

run_fuzz() {
  local build="$here/build/fuzz"
  [ -f "$build/CTestTestfile.cmake" ] || { say "fuzz: no fuzz build in $build"; return 1; }
  mkdir -p "$out/fuzz"
  say "== fuzz: every target for $minutes minutes or until its campaign has 10 million runs, $jobs side by side"
  local list="$out/fuzz/targets.tsv"
  # Each fuzz test's name, working folder and command line (behind env and the test's environment),
  # one per line, fields by tabs.
  ctest --test-dir "$build" -L fuzz --show-only=json-v1 |
    jq -r '.tests[] | [.name, (.properties[] | select(.name == "WORKING_DIRECTORY") | .value), "env",
      ((.properties[] | select(.name == "ENVIRONMENT") | .value[]) // empty)] + .command | @tsv' >"$list"
  local started=$(date +%s) pids=() results="$out/fuzz/results.txt"
  : >"$results"
  while IFS=$'\t' read -r -a fields; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    fuzz_one "${fields[@]}" >>"$results" &
  done <"$list"
  wait
  sort "$results" | tee -a "$report"
  say "fuzz took $(( ($(date +%s) - started) / 60 )) minutes for $(wc -l <"$list") targets;" \
    "$(grep -c 'campaign done\|done before' "$results") of them have their 10 million runs"
  ! grep -q FAILED "$results"
}

run_kill() {
  local build="$here/build/test"
  [ -f "$build/CTestTestfile.cmake" ] || { say "kill: no sanitizer build in $build"; return 1; }
  say "== kill: every kill test with 1000 rounds, the copier's cuts at every boundary and 1000 random points"
  local started=$(date +%s) log="$out/kill.log" result
  UNIT_KILL_ROUNDS=1000 ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout $((minutes * 60)) \
    -R 'KillTest\.|^SaveCrashTest\.|^InstallCutTest\.' >"$log" 2>&1
  result=$?
  grep -E 'Test +#' "$log" | sed 's/^ *[0-9]*\/[0-9]* *Test *#[0-9]*: *//' | tee -a "$report"
  say "kill took $(( ($(date +%s) - started) / 60 )) minutes"
  return "$result"
}

run_load() {
  local driver="$here/build/test/tests/unit-soak-load"
  [ -x "$driver" ] || { say "load: no driver $driver (the sanitizer build)"; return 1; }
  say "== load: a unit of the sanitizer build driven for $minutes minutes"
  local started=$(date +%s)
  rm -rf "$out/load-unit"
  "$driver" --build "$here/build/test" --root "$out/load-unit" --report "$report" --minutes "$minutes" \
    >"$out/load.log" 2>&1
  local result=$?
  say "load took $(( ($(date +%s) - started) / 60 )) minutes"
  return "$result"
}

for part in "${parts[@]}"; do
  "run_$part" || { status=1; say "$part: FAILED"; }
done
say "ended $(date -u '+%Y-%m-%d %H:%M:%S UTC'): $([ $status -eq 0 ] && echo 'no faults' || echo 'FAULTS FOUND')"
echo "soak: the report is $report"
exit "$status"
