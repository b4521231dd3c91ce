#!/usr/bin/env bash
# A bounded run of one fuzz target (not part of CTest), built with clang and libFuzzer in
# build-fuzz/ (ccache when present):
#   xml       the XML document engine, on tests/fuzz/corpus/xml;
#   snapshot  snapshots and call journals read into sessions, on tests/fuzz/corpus/snapshot.
# New inputs go to build-fuzz/corpus-<name>; the committed corpus is read only. A crash ends the
# run with a non-zero status and leaves its input as build-fuzz/crash-*: add that file to the
# committed corpus with the fix.
#   tests/fuzz/run_fuzz.sh xml|snapshot [seconds]     default 60 seconds
set -euo pipefail
name=${1:?"usage: run_fuzz.sh xml|snapshot [seconds]"}
seconds=${2:-60}
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$root/build-fuzz"
case "$name" in
  xml) target=fuzz_xml_parser; options=(-max_len=4096 -dict="$root/tests/fuzz/xml.dict") ;;
  snapshot) target=fuzz_snapshot_journal; options=(-max_len=32768 -dict="$root/tests/fuzz/snapshot.dict") ;;
  *) echo "run_fuzz.sh: no fuzz target named $name" >&2; exit 2 ;;
esac
"$root/scripts/setup.sh"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
fi
set +e
cmake --build "$build" --target "$target" -j"$("$root/scripts/jobs.sh")" 2>&1 | grep -vE '^\[[0-9]+/[0-9]+\] '
status=${PIPESTATUS[0]}
set -e
[[ $status -eq 0 ]] || exit "$status"
mkdir -p "$build/corpus-$name"
log="$build/fuzz-$name.log"
"$build/bin/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$build/" "${options[@]}" "$build/corpus-$name" "$root/tests/fuzz/corpus/$name" \
  2>"$log" || {
  status=$?
  tail -60 "$log"
  echo "fuzz: $target failed ($status); the input is in $build/crash-* (or leak-*, timeout-*)"
  exit "$status"
}
grep -E '^(stat::|Done )' "$log" || true
