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
#         fuzzers are stopped once the runs they have logged complete its campaign; a fuzzer makes
#         at most 500,000 runs; a job that a done target or a fuzzer's bound leaves goes to one more
#         fuzzer of a target still running or so bounded; each fuzzer is pinned to a processor of its
#         own while there are enough; a target's failing inputs are in its artifacts folder.
#   kill  every kill test of build/test with 1000 rounds (UNIT_KILL_ROUNDS), the copier's cut test
#         at every file boundary and at 1000 random points.
#   load  a unit of build/load (the sanitizer build at -O1) driven for N minutes
#         (tests/soak/load_driver.cpp): frames, touches, the card; its processes' memory every
#         minute; a hang's stacks by gdb.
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

# A target's campaign: the runs without a crash that its fuzzers have made over every soak so far,
# kept in "campaign-runs" beside its corpus. The campaign ends at 10 million runs; a crash starts it
# again. Several fuzzers of one target may end at once: each adds its runs under the file's lock.
campaign_goal=10000000
# A fuzzer makes at most this many runs, and its job then goes to a fresh one. A fuzzer's memory grows
# with its runs: libFuzzer keeps in memory every input that it or the fuzzers sharing its corpus
# found, and the sanitizer's allocator keeps what was freed. A BlueTooth fuzzer beside 14 others
# grows by 1-2 KB a run, and would pass its 2 GB bound, a failure of the campaign, after about a
# million runs.
fuzzer_runs=500000

campaign_runs() { local n; n=$(cat "$1/campaign-runs" 2>/dev/null); case "$n" in '' | *[!0-9]*) echo 0 ;; *) echo "$n" ;; esac; }

set_campaign_runs() { echo "$2" >"$1/campaign-runs.new" && mv "$1/campaign-runs.new" "$1/campaign-runs"; }

# Adds `runs` to the campaign of the target in `dir` and prints the total; a target that failed in
# this soak keeps 0, whatever its other fuzzers made beside the failing one.
add_campaign_runs() {
  local dir="$1" runs="$2" failed="$3" total
  (
    flock 9
    total=$(($(campaign_runs "$dir") + runs))
    [ -e "$failed" ] && total=0
    set_campaign_runs "$dir" "$total"
    echo "$total"
  ) 9>"$dir/campaign-runs.lock"
}

# A line of the fuzz results: "name runs seconds exec/s campaign result".
result_line() {
  printf '%-28s %10s runs %6s s %8s exec/s  campaign %10s  %s\n' "$@"
}

# Marks fuzzer `instance` of target `name` as running on processor `cpu` (none: not pinned), in a
# file under $out/fuzz/running/ that fuzz_one removes when it ends; made before the fuzzer starts,
# so the next choice already sees it.
mark_running() { echo "$3" >"$out/fuzz/running/$1.$2"; }

# The processors this soak may use, one number a line ("0-3,8" expanded); none when the fuzzers
# cannot be pinned (no taskset, or the host refuses it).
allowed_cpus() {
  command -v taskset >/dev/null 2>&1 || return
  local list range first last cpu
  list=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status)
  for range in ${list//,/ }; do
    first=${range%-*} last=${range#*-}
    for ((cpu = first; cpu <= last; cpu++)); do echo "$cpu"; done
  done | { read -r cpu && taskset -c "$cpu" true 2>/dev/null && { echo "$cpu"; cat; }; }
}

# A processor of $cpus that no running fuzzer is pinned to; none when every one has its fuzzer.
free_cpu() {
  local cpu
  for cpu in $cpus; do
    grep -qx "$cpu" "$out"/fuzz/running/* 2>/dev/null || { echo "$cpu"; return; }
  done
}

# One fuzzer of a target (fuzzer `instance`, marked running), run as its CTest test runs it but for
# the runs its campaign lacks (at most `fuzzer_runs`) or `seconds`, pinned to processor `cpu` unless
# that is empty; prints its result line (a target's second fuzzer is "name#2", and so on). Pinned,
# a target whose inputs hand work to a thread of their own and wait for it (BlueTooth's upgrade
# run) finds that thread run at once on its own processor: on a machine full of fuzzers, an
# unpinned one waits milliseconds for a processor at each hand-over.
fuzz_one() {
  local instance="$1" cpu="$2" seconds="$3" name="$4" dir="$5"; shift 5
  local label="$name" args=() arg before
  [ -n "$cpu" ] && args=(taskset -c "$cpu")
  [ "$instance" -gt 1 ] && label="$name#$instance"
  local log="$out/fuzz/$label.log" running="$out/fuzz/running/$name.$instance" failed="$out/fuzz/failed/$name"
  before=$(campaign_runs "$dir")
  if [ "$before" -ge "$campaign_goal" ]; then
    rm -f "$running"
    result_line "$label" 0 0 0 "$before" "done before, not run"
    return
  fi
  for arg in "$@"; do
    case "$arg" in -max_total_time=*) args+=("-max_total_time=$seconds") ;; *) args+=("$arg") ;; esac
  done
  local start end result runs pid="$out/fuzz/pids/$name.$instance"
  start=$(date +%s)
  local lacking=$((campaign_goal - before))
  [ "$lacking" -gt "$fuzzer_runs" ] && lacking=$fuzzer_runs
  (cd "$dir" && exec "${args[@]}" -runs="$lacking" -print_final_stats=1) >"$log" 2>&1 &
  echo "$!" >"$pid"
  wait "$!"
  result=$?
  rm -f "$pid"
  # Stopped because its target's runs reached the goal: libFuzzer's own end on SIGTERM, or the
  # signal's default end when it came before libFuzzer took the signal over.
  [ -e "$out/fuzz/goal/$name" ] && { [ "$result" -eq 72 ] || [ "$result" -eq 143 ]; } && result=0
  end=$(date +%s)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  [ -n "$runs" ] || runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -1)
  runs=${runs:-0}
  # Ended by its bound: its target may be given a fresh fuzzer, though none of its own runs now.
  [ "$result" -eq 0 ] && [ "$runs" -ge "$fuzzer_runs" ] && : >"$out/fuzz/bounded/$name"
  local elapsed=$((end - start > 0 ? end - start : 1))
  local verdict=ok total
  [ "$result" -ne 0 ] && : >"$failed"
  # Unmarked before its runs are added, so that the watch never counts them twice.
  rm -f "$running"
  total=$(add_campaign_runs "$dir" "$runs" "$failed")
  if [ "$result" -ne 0 ]; then
    verdict="FAILED (exit $result, see $log; the campaign starts again)"
  elif [ "$total" -ge "$campaign_goal" ]; then
    verdict="ok, campaign done"
  fi
  result_line "$label" "$runs" "$elapsed" "$((runs / elapsed))" "$total" "$verdict"
}

# The runs a running fuzzer of a target has made so far, as libFuzzer last logged them ("#N" at the
# start of its status lines, not the "######" of its closing dictionary); 0 before its first.
fuzzer_progress() {
  local log="$out/fuzz/$1.log" runs
  [ "$2" -gt 1 ] && log="$out/fuzz/$1#$2.log"
  runs=$(tail -c 65536 "$log" 2>/dev/null | grep -ao '^#[0-9][0-9]*' | tail -1)
  runs=${runs#\#}
  echo "${runs:-0}"
}

# Stops the running fuzzers of each target whose campaign, with the runs they have logged so far,
# has reached its goal, and marks the target so that it gets no further fuzzer: each fuzzer was
# started with the runs its campaign lacked then, not knowing those of the target's other fuzzers.
# SIGTERM, on which libFuzzer ends with its final statistics, so its runs are counted; SIGINT would
# not do, since a command the soak runs in the background ignores it.
stop_reached_goals() {
  local list="$1" name dir rest made marker instance pid
  while IFS=$'\t' read -r name dir rest; do
    [ -e "$out/fuzz/goal/$name" ] && continue
    made=$(campaign_runs "$dir")
    for marker in "$out/fuzz/running/$name".*; do
      [ -e "$marker" ] || continue 2
      made=$((made + $(fuzzer_progress "$name" "${marker##*.}")))
    done
    [ "$made" -ge "$campaign_goal" ] || continue
    : >"$out/fuzz/goal/$name"
    for pid in "$out/fuzz/pids/$name".*; do
      [ -e "$pid" ] && kill -TERM "$(cat "$pid")" 2>/dev/null
    done
  done <"$list"
}

# Waits until fewer than `jobs` fuzzers run (none: until all have ended), stopping those whose
# target has reached its goal meanwhile.
wait_for_jobs_below() {
  while [ "$(jobs -rp | wc -l)" -ge "$1" ]; do
    stop_reached_goals "$2"
    sleep 2
  done
}

# The target (its line number in the list) that still runs a fuzzer, whose campaign is not done and
# that has not failed in this soak, with the fewest fuzzers running, and of those the one with the
# most runs left; none: nothing.
next_target() {
  local list="$1" best="" bestRunning=0 bestLeft=0 i=0 name dir rest running left
  while IFS=$'\t' read -r name dir rest; do
    i=$((i + 1))
    [ -e "$out/fuzz/failed/$name" ] || [ -e "$out/fuzz/goal/$name" ] && continue
    left=$((campaign_goal - $(campaign_runs "$dir")))
    [ "$left" -gt 0 ] || continue
    running=$(find "$out/fuzz/running" -name "$name.*" | wc -l)
    [ "$running" -gt 0 ] || [ -e "$out/fuzz/bounded/$name" ] || continue
    if [ -z "$best" ] || [ "$running" -lt "$bestRunning" ] || { [ "$running" -eq "$bestRunning" ] && [ "$left" -gt "$bestLeft" ]; }; then
      best=$i bestRunning=$running bestLeft=$left
    fi
  done <"$list"
  echo "$best"
}

run_fuzz() {
  local build="$here/build/fuzz"
  [ -f "$build/CTestTestfile.cmake" ] || { say "fuzz: no fuzz build in $build"; return 1; }
  rm -rf "$out/fuzz/running" "$out/fuzz/failed" "$out/fuzz/goal" "$out/fuzz/pids" "$out/fuzz/bounded" "$out"/fuzz/*#*.log
  mkdir -p "$out/fuzz/running" "$out/fuzz/failed" "$out/fuzz/goal" "$out/fuzz/pids" "$out/fuzz/bounded"
  say "== fuzz: every target for $minutes minutes or until its campaign has 10 million runs, $jobs side by side"
  local list="$out/fuzz/targets.tsv"
  # Each fuzz test's name, working folder and command line (behind env and the test's environment),
  # one per line, fields by tabs.
  ctest --test-dir "$build" -L fuzz --show-only=json-v1 |
    jq -r '.tests[] | [.name, (.properties[] | select(.name == "WORKING_DIRECTORY") | .value), "env",
      ((.properties[] | select(.name == "ENVIRONMENT") | .value[]) // empty)] + .command | @tsv' >"$list"
  local started=$(date +%s) results="$out/fuzz/results.txt" deadline fields target instance name dir rest cpu cpus
  # Each fuzzer on a processor of its own while there are processors enough.
  cpus=$(allowed_cpus)
  if [ -n "$cpus" ]; then say "fuzzers pinned, one to a processor, on $(echo $cpus | wc -w) processors"; else say "fuzzers not pinned"; fi
  local -A fuzzers=()  # how many fuzzers each target was given in this soak
  : >"$results"
  while IFS=$'\t' read -r -a fields; do
    wait_for_jobs_below "$jobs" "$list"
    fuzzers[${fields[0]}]=1
    cpu=$(free_cpu)
    mark_running "${fields[0]}" 1 "$cpu"
    fuzz_one 1 "$cpu" $((minutes * 60)) "${fields[@]}" >>"$results" &
  done <"$list"
  # Until the last target's own minutes are over, a processor that a fuzzer leaves (its campaign
  # done or never begun, or its bounded runs made) goes to one more fuzzer of a target whose
  # campaign is not done, sharing its corpus, when at least two minutes are left: of a target still
  # running, or of one whose last fuzzer ended at its bound.
  deadline=$(($(date +%s) + minutes * 60))
  while [ $((deadline - $(date +%s))) -ge 120 ]; do
    wait_for_jobs_below "$jobs" "$list"
    [ $((deadline - $(date +%s))) -ge 120 ] || break
    target=$(next_target "$list")
    [ -n "$target" ] || break
    IFS=$'\t' read -r -a fields <<<"$(sed -n "${target}p" "$list")"
    instance=$((fuzzers[${fields[0]}] + 1))
    fuzzers[${fields[0]}]=$instance
    cpu=$(free_cpu)
    mark_running "${fields[0]}" "$instance" "$cpu"
    fuzz_one "$instance" "$cpu" $((deadline - $(date +%s))) "${fields[@]}" >>"$results" &
  done
  wait_for_jobs_below 1 "$list"
  wait
  sort "$results" | tee -a "$report"
  local finished=0
  while IFS=$'\t' read -r name dir rest; do
    [ "$(campaign_runs "$dir")" -ge "$campaign_goal" ] && finished=$((finished + 1))
  done <"$list"
  say "fuzz took $(( ($(date +%s) - started) / 60 )) minutes for $(wc -l <"$list") targets;" \
    "$finished of them have their 10 million runs"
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
  local build="$here/build/load"
  local driver="$build/tests/unit-soak-load"
  [ -x "$driver" ] || { say "load: no driver $driver (the sanitizer build at -O1)"; return 1; }
  say "== load: a unit of the sanitizer build at -O1 driven for $minutes minutes"
  local started=$(date +%s)
  rm -rf "$out/load-unit"
  "$driver" --build "$build" --root "$out/load-unit" --report "$report" --minutes "$minutes" \
    >"$out/load.log" 2>&1
  local result=$?
  say "load took $(( ($(date +%s) - started) / 60 )) minutes"
  return "$result"
}

# One command to the end, read whole before it runs: bash reads a script as it goes, and a soak runs
# for hours while its file may be edited.
{
  for part in "${parts[@]}"; do
    "run_$part" || { status=1; say "$part: FAILED"; }
  done
  say "ended $(date -u '+%Y-%m-%d %H:%M:%S UTC'): $([ $status -eq 0 ] && echo 'no faults' || echo 'FAULTS FOUND')"
  echo "soak: the report is $report"
  exit "$status"
}
