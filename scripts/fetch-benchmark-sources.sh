#!/usr/bin/env bash
# Fetches Google Benchmark's sources, of the version the host has (libbenchmark-dev), from
# Debian's source package into a per-user cache, for the benchmarks of the Windows build, which
# build it along. Prints the folder of the sources on its last line; reuses them when present.
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(dpkg-query -W -f '${Version}' libbenchmark-dev 2>/dev/null || true)
if [[ -z $version ]]; then
    echo "Google Benchmark's sources: the host has no libbenchmark-dev to take the version from" >&2
    exit 1
fi
dir=${XDG_CACHE_HOME:-$HOME/.cache}/keywright/benchmark-$version-src
if [[ ! -f $dir/sources ]]; then
    source scripts/lib/debian-source.sh
    echo "fetching Google Benchmark $version's sources" >&2
    mkdir -p "$dir"
    debian_source benchmark "$version" "$dir" >"$dir/sources.partial"
    mv "$dir/sources.partial" "$dir/sources"
fi
cat "$dir/sources"
