#!/usr/bin/env bash
# Builds everything with sanitizers and warnings as errors, then runs every test
# (unit, gl, e2e), a short pass of every benchmark, and the fuzz targets, bounded.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
cmake --preset ci >/dev/null
cmake --build --preset ci
ctest --preset ci
# Benchmarks: one short pass each, so that they keep building and running.
for bench in $(find build/ci/bench -type f -name 'bench_*' -perm -u+x | sort); do
  echo "== $bench"
  "$bench" --benchmark_min_time=0.01 >/dev/null
done
if [[ -x fuzz/run.sh ]]; then fuzz/run.sh; fi
echo "All tests passed."
