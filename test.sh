#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. ./test.sh asan runs the
# AddressSanitizer + UndefinedBehaviorSanitizer build instead.
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-default}"
tools/install_deps.sh "$preset"
tools/build_step.sh test.sh "$preset"
echo "test.sh: running the $preset tests..."
ctest --preset "$preset" -j "$(nproc)"
