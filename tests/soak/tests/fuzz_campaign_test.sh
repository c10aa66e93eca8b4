#!/usr/bin/env bash
# The fuzz part's campaigns (tests/soak/soak.sh): stand-in fuzz targets in a build tree of their own,
# one 1000 runs short of its 10 million, one done, one crashing, and two that go on until they are
# stopped or their time is up: one 2000 runs short, the other far from its goal. The short one is run
# for what it lacks and ends its campaign, the done one is not run, the crash starts its campaign
# again and fails the part. The one 2000 short gets a second fuzzer when the far one's ends, and
# once the runs the two have logged reach the goal both are stopped and their runs counted; the far
# one is left to end by itself. Each target gets its test's environment and runs on one processor.
# Then a target whose fuzzers' runs are bounded is given fuzzers until its campaign is done.
set -u
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tests/soak" "$work/source"
cp "$(dirname "${BASH_SOURCE[0]}")/../soak.sh" "$work/tests/soak/"
cat >"$work/source/fuzzer.sh" <<'FUZZER'
#!/bin/sh
# Makes the runs it is allowed (at most 1234), says the processors it may run on, and fails when
# the test's environment says so. With HOLD it logs its runs as libFuzzer does, and a line of the
# dictionary libFuzzer writes as it ends, and then goes on for HOLD seconds, unless SIGTERM ends it
# first as it ends libFuzzer: with its runs and code 72.
runs=1234
for a in "$@"; do case "$a" in -runs=*) [ "${a#-runs=}" -lt $runs ] && runs=${a#-runs=} ;; esac; done
sed -n 's/^Cpus_allowed_list:[[:space:]]*/processors: /p' /proc/self/status
if [ -n "${HOLD:-}" ]; then
  trap 'echo "stopped by SIGTERM"; echo "stat::number_of_executed_units: $runs"; exit 72' TERM
  printf '#%s\tpulse\n###### Recommended dictionary. ######\n' "$runs"
  i=0
  while [ "$i" -lt "$HOLD" ]; do sleep 1; i=$((i + 1)); done
fi
echo "stat::number_of_executed_units: $runs"
[ -z "${FAIL:-}" ]
FUZZER
chmod +x "$work/source/fuzzer.sh"
# stand_ins ROOT "NAMES" [CMAKE...]: a build tree ROOT/build/fuzz whose fuzz tests are the stand-in
# fuzzer, one a name, each in a folder of its own; the CMake lines after the names set their
# environments.
stand_ins() {
  local root="$1" names="$2"; shift 2
  mkdir -p "$root/source"
  [ "$root" = "$work" ] || cp "$work/source/fuzzer.sh" "$root/source/"
  {
    printf 'cmake_minimum_required(VERSION 3.25)\nproject(campaigns NONE)\nenable_testing()\n'
    printf 'foreach(name %s)\n' "$names"
    cat <<'CMAKE'
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz/${name})
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/fuzzer.sh -max_total_time=30 corpus
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz/${name})
  set_tests_properties(${name} PROPERTIES LABELS fuzz)
endforeach()
CMAKE
    printf '%s\n' "$@"
  } >"$root/source/CMakeLists.txt"
  cmake -S "$root/source" -B "$root/build/fuzz" >/dev/null
}
stand_ins "$work" "short done crashing reached below" \
  "set_tests_properties(crashing PROPERTIES ENVIRONMENT FAIL=1)" \
  "set_tests_properties(reached PROPERTIES ENVIRONMENT HOLD=60)" \
  "set_tests_properties(below PROPERTIES ENVIRONMENT HOLD=3)" || exit 1
campaign() { echo "$work/build/fuzz/fuzz/$1/campaign-runs"; }
echo 9999000 >"$(campaign short)"
echo 10000000 >"$(campaign done)"
echo 500 >"$(campaign crashing)"
echo 9998000 >"$(campaign reached)"
echo 500 >"$(campaign below)"

failed=0
expect() { [ "$2" = "$3" ] || { echo "FAIL: $1: '$2', expected '$3'"; failed=1; }; }
UNIT_JOBS=2 bash "$work/tests/soak/soak.sh" fuzz --minutes 3 >"$work/out.txt" 2>&1
expect "the part's exit code" "$?" 1
expect "the short campaign" "$(cat "$(campaign short)")" 10000000
expect "the done campaign" "$(cat "$(campaign done)")" 10000000
expect "the crashed campaign" "$(cat "$(campaign crashing)")" 0
results="$work/build/soak/fuzz/results.txt"
expect "the short target's line" "$(grep -c '^short  *1000 runs .*campaign  *10000000  ok, campaign done$' "$results")" 1
expect "the done target's line" "$(grep -c '^done  *0 runs .*done before, not run$' "$results")" 1
expect "the crashing target's line" "$(grep -c '^crashing  *1234 runs .*campaign  *0  FAILED' "$results")" 1
expect "the done target's log" "$(ls "$work/build/soak/fuzz/done.log" 2>/dev/null)" ""
expect "the campaign that reached its goal" "$(cat "$(campaign reached)")" 10000468
expect "the campaign short of its goal" "$(cat "$(campaign below)")" 1734
expect "the lines of the fuzzers that reached their goal" \
  "$(grep -c '^reached\(#2\)\?  *1234 runs .*  ok\(, campaign done\)\?$' "$results")" 2
expect "the line of the target short of its goal" "$(grep -c '^below  *1234 runs .*campaign  *1734  ok$' "$results")" 1
expect "the fuzzers that reached their goal stopped" \
  "$(cat "$work/build/soak/fuzz/reached.log" "$work/build/soak/fuzz/reached#2.log" | grep -c '^stopped by SIGTERM$')" 2
expect "the target short of its goal left to end" "$(grep -c '^stopped' "$work/build/soak/fuzz/below.log")" 0
for name in short crashing reached below; do
  expect "the $name target's processors" "$(grep -c '^processors: [0-9]*$' "$work/build/soak/fuzz/$name.log")" 1
done
[ $failed -eq 0 ] || cat "$work/out.txt"

# A fuzzer's runs are bounded (here at 1000, in a copy of the soak of its own): a target 2500 runs
# short is given three fuzzers one after the other, on one job, and its campaign is done.
mkdir -p "$work/capped/tests/soak"
sed 's/^fuzzer_runs=500000$/fuzzer_runs=1000/' "$work/tests/soak/soak.sh" >"$work/capped/tests/soak/soak.sh"
expect "the bound in the copy" "$(grep -c '^fuzzer_runs=1000$' "$work/capped/tests/soak/soak.sh")" 1
stand_ins "$work/capped" capped || exit 1
echo 9997500 >"$work/capped/build/fuzz/fuzz/capped/campaign-runs"
UNIT_JOBS=1 bash "$work/capped/tests/soak/soak.sh" fuzz --minutes 3 >"$work/capped/out.txt" 2>&1
expect "the bounded part's exit code" "$?" 0
expect "the bounded campaign" "$(cat "$work/capped/build/fuzz/fuzz/capped/campaign-runs")" 10000000
capped="$work/capped/build/soak/fuzz/results.txt"
expect "the bounded fuzzers' lines" "$(grep -c '^capped\(#[23]\)\?  *1000 runs .*  ok$' "$capped")" 2
expect "the last bounded fuzzer's line" "$(grep -c '^capped#3  *500 runs .*campaign  *10000000  ok, campaign done$' "$capped")" 1
[ $failed -eq 0 ] || cat "$work/capped/out.txt"
exit $failed
