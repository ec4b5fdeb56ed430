#!/usr/bin/env bash
# Installs what building and running the tutor needs, builds the tutor alone (no tests, no
# benchmarks) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --for start
cmake --preset default -DKEYWRIGHT_TESTS=OFF -DKEYWRIGHT_BENCHMARKS=OFF >/dev/null
cmake --build --preset default --target keywright
exec build/default/main/keywright
