#!/usr/bin/env bash
# Set-up, configure and build into build/ (ccache when present, all cores or ZEM_JOBS).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
build="${ZEM_BUILD_DIR:-$root/build}"
gen=()
[[ ! -f "$build/CMakeCache.txt" ]] && command -v ninja >/dev/null && gen=(-G Ninja)
echo "build: configuring and building in $build"
cmake -S "$root" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE="${ZEM_BUILD_TYPE:-RelWithDebInfo}" >"$build.configure.log" 2>&1 \
  || { cat "$build.configure.log"; exit 1; }
# Progress lines are dropped; warnings and errors are shown.
set +e
cmake --build "$build" -j"$("$root/scripts/jobs.sh")" 2>&1 | grep -vE '^\[[0-9]+/[0-9]+\] '
status=${PIPESTATUS[0]}
set -e
exit "$status"
