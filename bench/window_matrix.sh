#!/usr/bin/env bash
# The window matrix: ten seconds (600 frames) of the real window under Xvfb, drawn by SDL's
# software renderer, on every screen: the home screen on a first start and for a returning
# player, and each of the seven modes played by the bot; at each window size. Prints the
# user+sys CPU seconds and the peak RSS of each (medians of RUNS runs, interleaved so a busy
# moment of the machine spreads over all cells), beside the goals: at most 4 CPU s at
# 720x1280 and 2.5 s at 450x800, at most 80 MB.
#
# Given several binaries (a build before a change and one after), each cell runs each binary in
# turn and a table is printed for each, so all are measured in the same minutes. Each binary
# keeps its own sprite cache: builds whose cache files differ would otherwise find each other's
# files stale and draw every sprite again at each start.
#
#   bench/window_matrix.sh [BINARY...]   (default build/default/tumbleroost, a release build)
#   RUNS=5 SIZES="450x800 720x1280" FRAMES=600 bench/window_matrix.sh
#   SCREENS="home-first home-returning" bench/window_matrix.sh   (only those cells; modes by number)
set -euo pipefail
cd "$(dirname "$0")/.."
binaries=()
for binary in "${@:-build/default/tumbleroost}"; do
  binaries+=("$(realpath "$binary")")
done
binary=${binaries[0]}
runs=${RUNS:-3}
sizes=${SIZES:-450x800 720x1280}
frames=${FRAMES:-600}

if ! command -v Xvfb >/dev/null; then
  source scripts/deps.sh
  install_missing_packages xvfb xauth
fi

work=$(mktemp -d)
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x1400x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
export DISPLAY=$display SDL_AUDIODRIVER=dummy XDG_CACHE_HOME=$work/cache

# A returning player's store: a first start with the privacy notice accepted.
returning=$work/returning
mkdir -p "$returning"
"$binary" --headless --driver --seed 3 --data-dir "$returning" >/dev/null 2>&1 <<COMMANDS
step 30
click btn_privacy_accept
click objectPrivacyPolicyOK
step 30
quit
COMMANDS

screens=("home-first" "home-returning" 0 1 2 3 4 5 6)
names=("home, first start" "home, returning" "jump" "perspective" "level" "classic" "extreme"
  "extreme flappy" "one-pixel")
if [ -n "${SCREENS:-}" ]; then
  chosen=() chosenNames=()
  for i in "${!screens[@]}"; do
    if [[ " $SCREENS " == *" ${screens[$i]} "* ]]; then
      chosen+=("${screens[$i]}")
      chosenNames+=("${names[$i]}")
    fi
  done
  screens=("${chosen[@]}") names=("${chosenNames[@]}")
fi

# One run of binary number $3: "<cpu seconds> <peak KiB>".
measure() {
  local screen=$1 size=$2 binary=${binaries[$3]} data=$work/data
  rm -rf "$data"
  case $screen in
    home-first) mkdir -p "$data" ;;
    home-returning) cp -r "$returning" "$data" ;;
    *) cp -r "$returning" "$data" ;;
  esac
  local args=(--window "$size" --renderer software --frames "$frames" --seed 3 --data-dir "$data")
  case $screen in
    home-*) ;;
    *) args+=(--autoplay --mode "$screen") ;;
  esac
  XDG_CACHE_HOME=$work/cache$3 /usr/bin/time -f "%U %S %M" -o "$work/time" "$binary" "${args[@]}" \
    >"$work/log" 2>&1 || {
    echo "run failed: $screen $size (log in $work/log)" >&2
    cat "$work/log" >&2
    exit 1
  }
  awk '{ printf "%.2f %d\n", $1 + $2, $3 }' "$work/time"
}

declare -A cpu rss
for run in $(seq "$runs"); do
  for size in $sizes; do
    for screen in "${screens[@]}"; do
      for b in "${!binaries[@]}"; do
        read -r seconds kib < <(measure "$screen" "$size" "$b")
        cpu[$b,$screen,$size]+="$seconds "
        rss[$b,$screen,$size]+="$kib "
      done
    done
  done
  echo "run $run of $runs done" >&2
done

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for b in "${!binaries[@]}"; do
  [ "${#binaries[@]}" -gt 1 ] && echo "${binaries[$b]}"
  printf '%-20s' "screen"
  for size in $sizes; do printf ' | %-20s' "$size CPU s, MB"; done
  printf '\n'
  for i in "${!screens[@]}"; do
    printf '%-20s' "${names[$i]}"
    for size in $sizes; do
      seconds=$(echo "${cpu[$b,${screens[$i]},$size]}" | median)
      mb=$(($(echo "${rss[$b,${screens[$i]},$size]}" | median) / 1024))
      printf ' | %-20s' "$seconds s, $mb MB"
    done
    printf '\n'
  done
done
echo "goals: 450x800 at most 2.5 CPU s, 720x1280 at most 4 CPU s, peak RSS at most 80 MB" \
  "($frames frames, medians of $runs runs)"
