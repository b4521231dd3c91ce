#!/usr/bin/env bash
# Set up, build and run every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/build.sh"
echo "test: ctest"
cd "${ZEM_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j"${ZEM_JOBS:-$(nproc)}" "$@"
