#!/usr/bin/env bash
# Set up, build and run the example: a face of a model dragged through the engine. Arguments go
# to the example (a STEP or BREP model and its options; --help lists them).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/build.sh"
echo "run: examples/drag_face"
exec "${ZEM_BUILD_DIR:-$root/build}/bin/zem_example" "$@"
