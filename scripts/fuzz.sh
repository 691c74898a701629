#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (clang and its sanitizer runtimes are installed from
# Debian when missing) and runs each for a bounded time, starting from its seed corpus and with
# its dictionary of words from the repo (fuzz/corpus/<target>, fuzz/dict/<target>.dict):
#
#     scripts/fuzz.sh [SECONDS_PER_TARGET]      # default 60; TUMBLEROOST_JOBS (default 4) builds
#
# New inputs collect in build/fuzz/corpus/<target>; an input that crashes, runs into undefined
# behaviour, hangs, leaks or runs out of memory is written to build/fuzz/findings/ and makes the
# script fail. Not part of ./test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
seconds=${1:-60}
# libFuzzer reads 0 as "no time limit".
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (a whole number of seconds, at least 1)" >&2
  exit 2
fi
install_missing_packages "${TUMBLEROOST_PACKAGES[@]}" clang libclang-rt-14-dev

[ -f build/fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${TUMBLEROOST_JOBS:-4}"

mkdir -p build/fuzz/findings
status=0
for target in game_list driver_command store; do
  scratch=build/fuzz/corpus/$target
  mkdir -p "$scratch"
  echo "== fuzz_$target for ${seconds}s"
  # -timeout and -rss_limit_mb turn a hang or runaway memory into a finding (the store target
  # plays the whole game, a few seconds an input); -max_len lets a driver line pass its 64 KiB
  # limit.
  timeout=10
  [ "$target" != store ] || timeout=60
  build/fuzz/fuzz/fuzz_$target "$scratch" "fuzz/corpus/$target" -dict="fuzz/dict/$target.dict" \
    -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 -max_len=70000 \
    -artifact_prefix=build/fuzz/findings/ -print_final_stats=1 || status=1
done
[ $status -eq 0 ] || echo "A finding is in build/fuzz/findings/ (replay: build/fuzz/fuzz/fuzz_<target> FILE)" >&2
exit $status
