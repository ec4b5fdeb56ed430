#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time: first over the
# inputs that once failed (kept in tests/fuzz/regressions/), then from its seeds. An input that
# fails is kept there as a new regression case, and the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

passed=0 failed=0
for target in line_reader date_pattern; do
    fuzzer=build/fuzz/tests/fuzz/${target}_fuzz
    regressions=tests/fuzz/regressions/$target
    corpus=$(mktemp -d)
    cp tests/fuzz/seeds/$target/* "$corpus"/
    mapfile -t kept < <(find "$regressions" -type f ! -name .keep)
    if ((${#kept[@]} > 0)) && ! "$fuzzer" "${kept[@]}" >/dev/null 2>&1; then
        echo "FAILED: $target fails on a kept regression case"
        failed=$((failed + 1))
        continue
    fi
    artifacts=$(mktemp -d)
    if "$fuzzer" -max_total_time="$seconds" -timeout=300 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$corpus" >"$artifacts/log" 2>&1; then
        echo "ok: $target ran $(grep -o 'stat::number_of_executed_units: [0-9]*' "$artifacts/log" | cut -d' ' -f2) inputs for ${seconds}s"
        passed=$((passed + 1))
    else
        echo "FAILED: $target found a failing input; kept in $regressions:"
        for found in "$artifacts"/crash-* "$artifacts"/leak-* "$artifacts"/timeout-* "$artifacts"/oom-*; do
            [[ -f $found ]] && cp "$found" "$regressions/" && echo "  $(basename "$found")"
        done
        tail -n 30 "$artifacts/log"
        failed=$((failed + 1))
    fi
    rm -rf "$corpus" "$artifacts"
done
echo "fuzz: $passed passed, $failed failed"
((failed == 0))
