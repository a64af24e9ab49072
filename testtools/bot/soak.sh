#!/usr/bin/env bash
# The soak for longer: builds the sanitizer folder's soak and plays every
# level round after round, each round from a fresh seed, for SECONDS of real
# time (600 unless given), then the cheat run with the continued scenario
# for as long again. The seeds are printed; `culinaro_soak --seed N` (with
# --cheats for the second run) plays a round again.
#
#   testtools/bot/soak.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-600}
folder=build/sanitize
cmake -S . -B "$folder" -G Ninja -DCULINARO_SANITIZE=address,undefined \
  -DCULINARO_BENCHMARKS=OFF -DCULINARO_TESTS=ON >/dev/null
cmake --build "$folder" --target culinaro_soak

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
cd "$folder/bin"
echo "soak: every level for ${seconds} s from seed ${seed}"
./culinaro_soak --seed "$seed" --seconds "$seconds"
echo "soak: the cheat run for ${seconds} s from seed ${seed}"
./culinaro_soak --cheats --seed "$seed" --seconds "$seconds"
