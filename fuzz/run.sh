#!/usr/bin/env bash
# Builds the libFuzzer targets with the `fuzz` preset (clang) and runs each one for a
# bounded number of inputs from its committed seed corpus. FUZZ_RUNS overrides the count.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${FUZZ_RUNS:-20000}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 8 --target fuzz_save_reader fuzz_number_format
for target in save_reader number_format; do
  # New inputs go to a scratch folder; the committed seeds stay as they are.
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  build/fuzz/fuzz/fuzz_${target} -runs="${runs}" -seed=1 -max_len=4096 -max_total_time=120 \
    -artifact_prefix=build/fuzz/${target}- "$scratch" "fuzz/corpus/${target}"
  rm -rf "$scratch"
  trap - EXIT
done
