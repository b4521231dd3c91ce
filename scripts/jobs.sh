#!/usr/bin/env bash
# Prints how many build jobs this machine can take: ZEM_JOBS when set, else the cores, but no
# more than one job for each 2 GiB of available memory (a sanitized or Eigen-heavy compile
# takes up to about 1.5 GiB; too many at once get killed without a word).
set -euo pipefail
if [[ -n "${ZEM_JOBS:-}" ]]; then echo "$ZEM_JOBS"; exit 0; fi
cores=$(nproc)
avail_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
by_memory=$((avail_kb / (2 * 1024 * 1024)))
((by_memory < 1)) && by_memory=1
echo $((cores < by_memory ? cores : by_memory))
