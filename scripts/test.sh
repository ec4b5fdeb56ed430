#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, headless: the unit, window
# and end-to-end suites, the desktop files and the Debian package, the same suites built with
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzzers for a bounded time, and the
# whole tutor with its suites built as Windows programs, run under Wine and its installer
# tried (scripts/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --for test
jobs=$(nproc)

echo "== build and test"
scripts/build.sh
ctest --preset default --parallel "$jobs"

echo "== the desktop program: install, validate, package"
scripts/check-package.sh

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize --parallel "$jobs"

echo "== fuzz"
scripts/fuzz.sh

echo "== the Windows build under Wine"
scripts/test-windows.sh
