#!/usr/bin/env bash
# Regenerates the documentation pictures in docs/ from the real game, headless, through the
# automation driver: the home screen on a first start, the play screen in mid-jump, the
# mode list, and each of the pole modes in flight.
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
wait 2.0
click btn_modes
wait 0.35
shot docs/modes.png
quit
COMMANDS
echo "wrote docs/home.png, docs/play.png and docs/modes.png"

# Each pole mode from its first tap, a few flaps into the flight.
for mode in 1:perspective 2:level 4:extreme 5:extremeflappy 6:onepixel; do
    number=${mode%%:*}
    name=${mode#*:}
    rm -rf "$data" && mkdir -p "$data"
    "$binary" --headless --driver --seed 7 --data-dir "$data" --mode "$number" >/dev/null <<COMMANDS
step 30
click btn_privacy_accept
click objectPrivacyPolicyOK
step 30
click btn_play
wait 0.5
tap
wait 0.4
tap
wait 0.4
tap
wait 0.3
shot docs/mode-$name.png
quit
COMMANDS
    echo "wrote docs/mode-$name.png"
done
