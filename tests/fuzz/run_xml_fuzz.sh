#!/usr/bin/env bash
# A bounded fuzz run of the XML parser (not part of CTest), built with clang and libFuzzer in
# build-fuzz/ (ccache when present). New inputs go to build-fuzz/corpus-xml; the committed
# corpus is read only. A crash ends the run with a non-zero status and leaves its input as
# build-fuzz/crash-*: add that file to tests/fuzz/corpus/xml with the fix.
#   tests/fuzz/run_xml_fuzz.sh [seconds]     default 60 seconds
set -euo pipefail
seconds=${1:-60}
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$root/build-fuzz"
"$root/scripts/setup.sh"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
fi
set +e
cmake --build "$build" --target fuzz_xml_parser -j"${ZEM_JOBS:-$(nproc)}" 2>&1 | grep -vE '^\[[0-9]+/[0-9]+\] '
status=${PIPESTATUS[0]}
set -e
[[ $status -eq 0 ]] || exit "$status"
mkdir -p "$build/corpus-xml"
"$build/bin/fuzz_xml_parser" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$build/" -dict="$root/tests/fuzz/xml.dict" \
  "$build/corpus-xml" "$root/tests/fuzz/corpus/xml" 2>"$build/fuzz.log" || {
  status=$?
  tail -60 "$build/fuzz.log"
  echo "fuzz: failed ($status); the input is in $build/crash-* (or leak-*, timeout-*)"
  exit "$status"
}
grep -E '^(stat::|Done )' "$build/fuzz.log" || true
