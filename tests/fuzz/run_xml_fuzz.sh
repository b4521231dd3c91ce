#!/bin/sh
# A short bounded fuzz run of the XML parser (not part of CTest). Needs clang with libFuzzer.
#   tests/fuzz/run_xml_fuzz.sh [seconds]     from the repository root; default 60 seconds
set -e
seconds=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja >/dev/null
cmake --build build-fuzz --target fuzz_xml_parser
mkdir -p build-fuzz/corpus-xml
build-fuzz/bin/fuzz_xml_parser -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -dict=tests/fuzz/xml.dict build-fuzz/corpus-xml tests/fuzz/corpus/xml
