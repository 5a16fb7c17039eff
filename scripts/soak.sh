#!/usr/bin/env bash
# The soak: the bot plays many customers in one headless run on the null device, once in a
# fast build and once, with fewer customers, under the address and undefined sanitizers.
# While a run plays, its memory (VmRSS from /proc) is sampled, and after every customer the
# bot reports ("autoplay: customer N: ...") every save file in the data folder is read back
# as a JSON record with its "$type". A run fails when the program fails or plays fewer
# customers, when a save file is unreadable, or when the peak memory of its last quarter is
# more than the margin above the peak of its first quarter. Not part of ./test.sh (a few
# minutes on a 15-core machine, besides the builds).
#
#   scripts/soak.sh [CUSTOMERS [SANITIZED_CUSTOMERS]]      (1000 and 50)
#
# SOAK_MILLINER and SOAK_SANITIZED_MILLINER name the programs to run; otherwise the presets'
# builds are made first (ci-clang for the fast run, ci-gcc for the sanitizers).
# SOAK_RSS_MARGIN is the margin in percent (10). The data folders and each run's output are
# kept in build/soak/.
set -uo pipefail
cd "$(dirname "$0")/.."

customers="${1:-1000}"
sanitized_customers="${2:-50}"
margin="${SOAK_RSS_MARGIN:-10}"
jobs="${MILLINER_JOBS:-$(nproc)}"
out=build/soak
mkdir -p "$out"

# The program of preset $1, built when the caller did not name one in $2.
program() {
  local preset=$1 given=$2
  if [[ -n "$given" ]]; then
    echo "$given"
    return
  fi
  if ! { cmake --preset "$preset" && cmake --build "build/$preset" --target milliner -j "$jobs"; } \
    >>"$out/build.log" 2>&1; then
    echo "soak: FAILED to build milliner in build/$preset (see $out/build.log)" >&2
    exit 1
  fi
  echo "build/$preset/program/milliner"
}

: >"$out/build.log"
fast=$(program ci-clang "${SOAK_MILLINER:-}") || exit 1
sanitized=$(program ci-gcc "${SOAK_SANITIZED_MILLINER:-}") || exit 1

status=0
for run in "fast:$fast:$customers" "sanitized:$sanitized:$sanitized_customers"; do
  IFS=: read -r name binary count <<<"$run"
  data="$out/$name-data"
  rm -rf "$data"
  python3 - "$name" "$binary" "$count" "$data" "$margin" "$out/$name.log" <<'PYTHON' || status=1
import glob, json, os, re, subprocess, sys, threading, time

name, binary, count, data, margin, log_path = sys.argv[1:]
count, margin = int(count), float(margin)
args = [binary, "--headless", "--no-gpu", "--autoplay", str(count), "--fixed-dt", "0.0166667",
        "--data-dir", data]
started = time.monotonic()
process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           text=True, errors="replace")

samples = []  # (seconds since start, resident kB)
def sample():
    while process.poll() is None:
        try:
            with open("/proc/%d/status" % process.pid) as status:
                for line in status:
                    if line.startswith("VmRSS:"):
                        samples.append((time.monotonic() - started, int(line.split()[1])))
        except (OSError, ValueError):
            pass
        time.sleep(0.25)
sampler = threading.Thread(target=sample, daemon=True)
sampler.start()

problems = []
def check_saves(after):
    files = sorted(glob.glob(os.path.join(data, "Saves", "*.sav")))
    if not files:
        problems.append("no save file after customer %d" % after)
    for path in files:
        try:
            with open(path, encoding="utf-8") as f:
                record = json.load(f)
        except (OSError, ValueError) as e:
            problems.append("after customer %d, %s: %s" % (after, path, e))
            continue
        if not isinstance(record, dict) or not isinstance(record.get("$type"), str):
            problems.append("after customer %d, %s: not a record with a \"$type\"" % (after, path))
    return len(files)

played, checks = 0, 0
customer = re.compile(r"autoplay: customer (\d+):")
with open(log_path, "w") as log:
    for line in process.stdout:
        log.write(line)
        found = customer.search(line)
        if found:
            played = int(found.group(1))
            checks += check_saves(played)
            if problems:
                process.kill()
                break
code = process.wait()
sampler.join()
elapsed = time.monotonic() - started

if code != 0:
    problems.append("the program exited with %d (see %s)" % (code, log_path))
if played < count:
    problems.append("the bot played %d of %d customers" % (played, count))
if len(samples) < 8:
    problems.append("too few memory samples (%d) to judge" % len(samples))
else:
    quarter = elapsed / 4
    first = max(kb for t, kb in samples if t <= quarter) if any(t <= quarter for t, _ in samples) else 0
    last = max(kb for t, kb in samples if t >= 3 * quarter) if any(t >= 3 * quarter for t, _ in samples) else 0
    mb = lambda kb: kb / 1024.0
    print("soak %s: %d customers in %.0f s; %d save files read back; RSS first %.0f MB, peak %.0f MB, "
          "last %.0f MB; peak of the first quarter %.0f MB, of the last %.0f MB (margin %g%%)"
          % (name, played, elapsed, checks, mb(samples[0][1]), mb(max(kb for _, kb in samples)),
             mb(samples[-1][1]), mb(first), mb(last), margin))
    if first == 0 or last > first * (1 + margin / 100):
        problems.append("memory grew: the last quarter's peak %.0f MB is more than %g%% above the first "
                        "quarter's %.0f MB" % (mb(last), margin, mb(first)))
for problem in problems[:10]:
    print("soak %s: FAILED: %s" % (name, problem))
sys.exit(1 if problems else 0)
PYTHON
done
exit $status
