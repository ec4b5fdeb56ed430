#!/usr/bin/env bash
# Runs the start-up benchmark on an X server of its own: the tutor beside a bare Qt window and
# beside bare Qt building the same controls.
# Run after scripts/build.sh. Usage: scripts/bench-startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/x-session.sh
run_at_exit x_session_stop
x_session_start
build/default/bench/startup_bench build/default/main/keywright build/default/bench/bare_window \
    build/default/bench/bare_controls "${1:-7}"
