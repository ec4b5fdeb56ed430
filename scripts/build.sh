#!/usr/bin/env bash
# Configures and builds the tutor, its tests and its benchmarks in build/default.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default
