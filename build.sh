#!/usr/bin/env bash
# Installs what the game needs on Debian, builds it, and starts the game
# ("run") or runs the tests ("test"). Quick when nothing changed.
set -euo pipefail
cd "$(dirname "$0")"

RUN_PACKAGES=(cmake ninja-build g++ pkg-config
  zlib1g-dev libminizip-dev libtinyxml-dev libpng-dev libjpeg62-turbo-dev
  libvorbisidec-dev libsdl2-dev libpixman-1-dev
  python3 python3-pil fonts-dejavu-core vorbis-tools)
TEST_PACKAGES=(googletest libvorbis-dev xvfb xauth x11-apps x11-utils xdotool
  libx11-dev clang libclang-rt-14-dev)

# Tests that exercise the resource loader thread.
LOADER_TESTS="ResourceManager|RecursiveTimedMutex|ResourceLoading|StagedContent"
FUZZ_SECONDS=30

install_packages() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  local folder=$1
  shift
  cmake -S . -B "$folder" -G Ninja "$@" >/dev/null
  cmake --build "$folder"
}

case "${1:-}" in
run)
  install_packages "${RUN_PACKAGES[@]}"
  build build -DCULINARO_TESTS=OFF
  exec build/bin/culinaro
  ;;
test)
  install_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
  build build -DCULINARO_TESTS=ON
  # The player bot plays every level in the plain build.
  ctest --test-dir build -R '^bot[.]' --output-on-failure -j "$(nproc)"
  build build/sanitize -DCULINARO_SANITIZE=address,undefined -DCULINARO_BENCHMARKS=OFF
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
  ctest --test-dir build/sanitize --output-on-failure -j "$(nproc)"
  # The loader thread's tests again under ThreadSanitizer.
  build build/tsan -DCULINARO_SANITIZE=thread -DCULINARO_BENCHMARKS=OFF
  TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build/tsan -R "$LOADER_TESTS" \
    --output-on-failure -j "$(nproc)"
  # Every parser of outside data under libFuzzer, over its seed corpus.
  CC=clang CXX=clang++ build build/fuzz -DCULINARO_FUZZ=ON -DCULINARO_TESTS=OFF \
    -DCULINARO_BENCHMARKS=OFF -DCULINARO_SANITIZE=address,undefined
  fuzz/run.sh build/fuzz "$FUZZ_SECONDS"
  ;;
*)
  echo "usage: $0 run|test" >&2
  exit 2
  ;;
esac
