#!/usr/bin/env bash
# Set up, build and run the example.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/build.sh"
echo "run: examples/platform_tour"
"${ZEM_BUILD_DIR:-$root/build}/bin/zem_example"
