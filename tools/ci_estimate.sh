#!/usr/bin/env bash
# What .ci/run costs on CI's 2-core machine, from a clean clone of the committed HEAD with no
# compiler cache: each stage's CPU seconds (user + sys of everything it ran, builds and tests)
# halved. Wall time on a busy shared machine says little; CPU time barely depends on the load.
# Usage: tools/ci_estimate.sh [STAGE...]   stages are test.sh presets (default: every stage
# .ci/run runs). CI_ESTIMATE_JOBS (default 6) caps the build's and the tests' parallelism.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -gt 0 ]; then
  stages=("$@")
else
  mapfile -t stages < <(sed -n 's|^\./test\.sh *\([a-z0-9]*\).*|\1|p' "$src/.ci/run" | sed 's/^$/default/')
fi
if [ ! -x /usr/bin/time ]; then
  echo "ci_estimate: needs /usr/bin/time (apt-get install time)" >&2
  exit 1
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/citybrawl_ci.XXXXXX")"
git clone -q "$src" "$work/repo"
git -C "$work/repo" checkout -q "$(git -C "$src" rev-parse HEAD)"
cd "$work/repo"
unset CMAKE_CXX_COMPILER_LAUNCHER CCACHE_BASEDIR
export CCACHE_DISABLE=1
jobs="${CI_ESTIMATE_JOBS:-6}"
# nproc, which test.sh asks for ctest's parallelism, honours OMP_NUM_THREADS.
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs" OMP_NUM_THREADS="$jobs"
echo "ci_estimate: $(git rev-parse --short HEAD) in $work, -j$jobs; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
total=0
for stage in "${stages[@]}"; do
  status=0
  /usr/bin/time -f "%e %U %S" -o "$work/$stage.time" ./test.sh "$stage" >"$work/$stage.log" 2>&1 || status=$?
  # A failed command adds a line before the figures.
  read -r wall user sys < <(tail -n 1 "$work/$stage.time")
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
  total=$(awk -v t="$total" -v c="$cpu" 'BEGIN { print t + c }')
  summary=$(grep -E "tests passed|tests failed" "$work/$stage.log" | tail -1 || true)
  printf 'ci_estimate: %-8s cpu %7.0f s  2-core estimate %5.1f min  (wall %5.0f s, load %s) %s%s\n' "$stage" "$cpu" \
    "$(awk -v c="$cpu" 'BEGIN { print c / 120 }')" "$wall" "$(cut -d' ' -f1 /proc/loadavg)" "$summary" \
    "$([ "$status" -eq 0 ] || echo "  FAILED (exit $status), see $work/$stage.log")"
done
printf 'ci_estimate: all      cpu %7.0f s  2-core estimate %5.1f min (limit 45)\n' "$total" "$(awk -v c="$total" 'BEGIN { print c / 120 }')"
echo "ci_estimate: logs in $work (remove it when done: its build folders are large)"
