#!/usr/bin/env bash
# Builds and checks everything, as CI does, in three builds with warnings as errors:
#   build/ci-gcc    gcc, address and undefined sanitizers at -O1: every test (unit, gl, e2e)
#   build/ci-clang  clang, Release, unity build: the game, modules, tools (clang's warnings) and
#                   one short pass per benchmark
#   build/web       emscripten: the browser build and its test in chromium (label web; skipped
#                   with MILLINER_WEB=0)
# then the libFuzzer targets for a bounded number of runs (fuzz/run.sh, skipped with
# MILLINER_FUZZ=0). Long output goes to build/logs/; the terminal gets one line per phase,
# progress, failures, the test summary and a last line "N passed, N failed". The exit code
# is non-zero when anything failed. MILLINER_JOBS sets the parallel jobs (default: nproc).
set -uo pipefail
shopt -s extglob
cd "$(dirname "$0")"

jobs="${MILLINER_JOBS:-$(nproc)}"
logs=build/logs
passed=0
failed=0
test_summary=""

elapsed() { printf '%02d:%02d' $((SECONDS / 60)) $((SECONDS % 60)); }
phase() { echo "== [$(elapsed)] $*"; }
finish() {
  [[ -n "$test_summary" ]] && printf '%s\n' "$test_summary"
  echo "$passed passed, $failed failed"
  [[ $failed -eq 0 ]]
  exit
}

# Reads ninja's lines; prints one line each time another tenth of the steps is done.
build_progress() {
  local line shown=0 tenth
  while IFS= read -r line; do
    if [[ "$line" =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      tenth=$((10 * BASH_REMATCH[1] / BASH_REMATCH[2]))
      if ((tenth > shown && tenth < 10)); then
        shown=$tenth
        echo "   $((10 * tenth))% (${BASH_REMATCH[1]}/${BASH_REMATCH[2]})"
      fi
    fi
  done
}

# Reads ctest's lines up to its summary; prints every test's line (every) or the failing
# tests with their output and one line per hundred tests (failures).
test_progress() {
  local show="$1" line failing=0 count total
  while IFS= read -r line; do
    [[ "$line" =~ tests\ passed,\ [0-9]+\ tests?\ failed\ out\ of ]] && break
    if [[ "$line" =~ ^\ *([0-9]+)/([0-9]+)\ Test\ +#[0-9]+:\  ]]; then
      count=${BASH_REMATCH[1]}
      total=${BASH_REMATCH[2]}
      failing=1
      [[ "$line" =~ \ Passed\ +[0-9.]+\ sec$ ]] && failing=0
      if [[ $show == every || $failing -eq 1 ]]; then
        echo "${line/ +(.)/ }"  # without ctest's padding to the longest name
      elif ((count % 100 == 0)); then
        echo "   $count/$total tests done"
      fi
    elif ((failing)) && ! [[ "$line" =~ ^\ +Start\ +[0-9]+:\  ]]; then
      echo "$line"
    fi
  done
  cat >/dev/null
}

# build <preset> <what>: builds quietly into the log, printing progress every tenth; on a
# failure prints the failing commands' output and stops.
build() {
  local preset="$1" log="$logs/build-$1.log"
  phase "build $1: $2"
  if ! cmake --preset "$preset" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "FAILED: configuring $preset (full log: $log)"
    failed=$((failed + 1))
    finish
  fi
  cmake --build --preset "$preset" -j "$jobs" 2>&1 | tee -a "$log" | build_progress
  if [[ ${PIPESTATUS[0]} -ne 0 ]]; then
    sed -n '/^FAILED: /,$p' "$log" | grep -v '^\[[0-9]*/[0-9]*\]' | head -n 80
    echo "FAILED: build $preset (full log: $log)"
    failed=$((failed + 1))
    finish
  fi
}

# run_ctest <preset> <every|failures>: runs ctest; prints each test's line (every) or only
# failing tests with their output and a progress line per hundred (failures). Adds the
# counts from ctest's summary, and keeps that summary in $summary.
run_ctest() {
  local preset="$1" show="$2" log="$logs/ctest-$1.log"
  ctest --preset "$preset" -j "$jobs" --output-on-failure 2>&1 | tee "$log" | test_progress "$show"
  local counts total bad
  counts=$(grep -Eo '[0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  summary=$(sed -n '/tests passed, [0-9]* tests\{0,1\} failed out of/,$p' "$log" | grep -v '^Errors while running CTest')
  if [[ -z "$counts" ]]; then
    echo "FAILED: ctest $preset ended without a summary (full log: $log)"
    failed=$((failed + 1))
    return
  fi
  bad=${counts%% *}
  total=${counts##* }
  passed=$((passed + total - bad))
  failed=$((failed + bad))
  summary="$summary
(full output: $log)"
}

mkdir -p "$logs"
phase "dependencies (scripts/install-deps.sh test)"
scripts/install-deps.sh test || { echo "FAILED: installing the dependencies"; failed=$((failed + 1)); finish; }

build ci-gcc "the tests, gcc with sanitizers at -O1"
phase "tests in build/ci-gcc (unit, gl, e2e) on $jobs jobs"
run_ctest ci-gcc failures
test_summary="$summary"

build ci-clang "the game, modules, tools and benchmarks, clang Release (unity build)"
phase "benchmarks in build/ci-clang, one short pass each (figures in build/ci-clang/bench-results/)"
run_ctest ci-clang every

if [[ "${MILLINER_WEB:-1}" != 0 ]]; then
  web_missing=""
  for tool in emcc node npm chromium; do command -v "$tool" >/dev/null || web_missing+=" $tool"; done
  if [[ -n "$web_missing" ]]; then
    echo "FAILED: the browser build needs$web_missing (scripts/install-deps.sh test installs them)"
    failed=$((failed + 1))
  else
    build web "the browser build, emscripten"
    phase "browser test in build/web (chromium)"
    run_ctest web every
  fi
fi

if [[ "${MILLINER_FUZZ:-1}" != 0 ]]; then
  phase "fuzz targets (fuzz/run.sh; their output in build/fuzz/fuzz.log)"
  fuzz/run.sh | tee "$logs/fuzz-lines.txt"
  fuzz_status=${PIPESTATUS[0]}
  fuzz_passed=$(grep -c ': passed' "$logs/fuzz-lines.txt")
  fuzz_failed=$(grep -c ': FAILED' "$logs/fuzz-lines.txt")
  if [[ $fuzz_status -ne 0 && $fuzz_failed -eq 0 ]]; then fuzz_failed=1; fi
  passed=$((passed + fuzz_passed))
  failed=$((failed + fuzz_failed))
fi

phase "done"
finish
