#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, headless: the Linux build,
# then the score log and run-time built as Windows programs and run under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
ctest --preset default --parallel "$(nproc)"
scripts/test-windows.sh
