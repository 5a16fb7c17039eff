#!/usr/bin/env bash
# Builds the libFuzzer targets with the `fuzz` preset (clang; only the targets and what they
# link) and runs each one for a bounded number of inputs from its committed seed corpus.
# Prints one line per target; the build's and the fuzzers' own output go to build/fuzz/fuzz.log.
# FUZZ_RUNS overrides the number of inputs, MILLINER_JOBS the parallel build jobs.
set -uo pipefail
cd "$(dirname "$0")/.."
runs="${FUZZ_RUNS:-20000}"
jobs="${MILLINER_JOBS:-$(nproc)}"
targets=(save_reader number_format)
log=build/fuzz/fuzz.log

mkdir -p build/fuzz
: >"$log"
if ! { cmake --preset fuzz && cmake --build --preset fuzz -j "$jobs"; } >>"$log" 2>&1; then
  echo "fuzz: FAILED to build the fuzz targets (see $log)"
  exit 1
fi

# New inputs the fuzzers find go to a scratch folder inside the build tree, removed at the
# end; the committed seeds stay as they are.
scratch="$(mktemp -d build/fuzz/scratch.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT

status=0
for target in "${targets[@]}"; do
  out="$scratch/$target.log"
  mkdir -p "$scratch/$target"
  build/fuzz/fuzz/fuzz_${target} -runs="$runs" -seed=1 -max_len=4096 -max_total_time=120 \
    -artifact_prefix="build/fuzz/${target}-" "$scratch/$target" "fuzz/corpus/$target" >"$out" 2>&1
  result=$?
  { echo "== fuzz_$target (exit $result)"; cat "$out"; } >>"$log"
  done_line=$(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "$out" | tail -n 1)
  if [[ $result -eq 0 ]]; then
    echo "fuzz_$target: passed, ${done_line#Done }s"
  else
    artifact=$(grep -Eo 'Test unit written to [^ ]+' "$out" | tail -n 1)
    echo "fuzz_$target: FAILED (exit $result${artifact:+; ${artifact#Test unit written to }})"
    status=1
  fi
done
exit $status
