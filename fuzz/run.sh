#!/usr/bin/env bash
# Runs every fuzz target for the given seconds, all at once, each over its
# seed corpus:  fuzz/run.sh <fuzz build folder> <seconds>
# Prints executions and findings per target; fails when any target found a
# crash, a leak or a time-out.
set -euo pipefail
build=$1
seconds=$2
corpus=$build/corpus
logs=$build/logs
mkdir -p "$corpus" "$logs"
"$build/bin/make_fuzz_seeds" "$corpus"
mkdir -p "$corpus/ogg"
"$build/bin/make_test_ogg" "$corpus/ogg/mono.ogg" 3000 1
"$build/bin/make_test_ogg" "$corpus/ogg/stereo.ogg" 1500 2 22050

targets=(value_tree archive png jpeg ogg level)
for target in "${targets[@]}"; do
  rm -rf "$build/findings/$target"
  mkdir -p "$corpus/$target" "$build/findings/$target"
  "$build/bin/fuzz_$target" "$corpus/$target" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target/" >"$logs/$target.log" 2>&1 &
done

failed=0
for target in "${targets[@]}"; do
  wait -n || failed=1
done
for target in "${targets[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$target.log" | grep -o '[0-9]*$' || echo "?")
  findings=$(find "$build/findings/$target" -type f | wc -l)
  echo "fuzz_$target: $runs executions, $findings findings"
done
exit $failed
