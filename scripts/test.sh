#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test twice: a normal build and
# an AddressSanitizer + UndefinedBehaviorSanitizer build. Then, when clang is present, the
# fuzz targets run for a few seconds each.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build
(cd build && ctest --output-on-failure -j"$jobs")
./build/pelomira-check-catalogue build/content/questions.ini

echo "== sanitizer build"
# -O1 with line tables: quick to compile, readable reports.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DPELOMIRA_SANITIZE=ON -DPELOMIRA_BENCH=OFF >/dev/null
ninja -C build-asan
(cd build-asan && ctest --output-on-failure -j"$jobs")

if command -v clang++ >/dev/null; then
  echo "== fuzz targets"
  CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DPELOMIRA_FUZZ=ON -DPELOMIRA_SANITIZE=ON >/dev/null
  ninja -C build-fuzz
  for src in tests/fuzz/*.cpp; do
    [ -e "$src" ] || continue
    name=$(basename "$src" .cpp)
    work=build-fuzz/corpus-$name
    rm -rf "$work" && mkdir -p "$work"
    [ -d "tests/fuzz/corpus/$name" ] && cp -r "tests/fuzz/corpus/$name/." "$work/"
    (cd build-fuzz && "./$name" -max_total_time="${FUZZ_SECONDS:-10}" -rss_limit_mb=2048 "corpus-$name" >/dev/null 2>"$name.log") \
      || { tail -40 "build-fuzz/$name.log"; exit 1; }
    echo "$name: $(grep -c . "build-fuzz/$name.log" || true) log lines, no crash"
  done
fi
echo "== all tests passed"
