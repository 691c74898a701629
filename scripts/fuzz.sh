#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (installed from Debian when missing) and runs each for
# a bounded time on a scratch copy of its corpus in the repo:
#
#     scripts/fuzz.sh [SECONDS_PER_TARGET]      # default 60
#
# New inputs stay in build/fuzz/corpus/<target>; a crash leaves its input in build/fuzz/findings
# and makes the script fail. Not part of ./test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
install_missing_packages "${TUMBLEROOST_PACKAGES[@]}" clang
seconds=${1:-60}

[ -f build/fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${TUMBLEROOST_JOBS:-4}"

mkdir -p build/fuzz/findings
status=0
for target in game_list driver_command; do
  corpus=fuzz/corpus/${target}
  [ "$target" = driver_command ] && corpus=fuzz/corpus/driver_commands
  scratch=build/fuzz/corpus/$target
  mkdir -p "$scratch"
  echo "== fuzz_$target for ${seconds}s"
  # -rss_limit_mb and -timeout turn a leak or a hang into a finding.
  build/fuzz/fuzz/fuzz_$target "$scratch" "$corpus" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -max_len=70000 -artifact_prefix=build/fuzz/findings/ \
    -print_final_stats=1 || status=1
done
exit $status
