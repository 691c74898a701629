#!/usr/bin/env bash
# Regenerates the documentation pictures in docs/ from the real game, headless, through the
# automation driver: the home screen on a first start, and the play screen in mid-jump.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/default/tumbleroost}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$binary" --headless --driver --seed 7 --data-dir "$data" >/dev/null <<COMMANDS
step 30
click btn_privacy_accept
click objectPrivacyPolicyOK
step 30
shot docs/home.png
click btn_play
wait 1.0
tap
wait 0.35
shot docs/play.png
quit
COMMANDS
echo "wrote docs/home.png and docs/play.png"
