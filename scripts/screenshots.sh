#!/usr/bin/env bash
# Regenerates the documentation pictures in docs/ from the real game, headless, through the
# automation driver: the home screen on a first start, the play screen in mid-jump and the
# mode list; then, for a returning player with savings and every agent bought (written into
# the store with sqlite3; agents own the skins of their numbers too), the gift box turning, the
# skin shop, the roulette's win and the unlock screen's reveal; then each pole mode in flight;
# then a continue in a pole mode; last, the settings panel and a classic run paused.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/default/tumbleroost}
command -v sqlite3 >/dev/null || { echo "screenshots.sh needs sqlite3 (apt-get install sqlite3)" >&2; exit 1; }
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
returning="('Hit', 1500), ('currentAgentUnlocked', 8)"
for agent in 1 2 3 4 5 6 7; do
  returning+=", ('birdbought$agent', 1)"
done
sqlite3 "$data/prefs.db" "INSERT OR REPLACE INTO prefs (key, value) VALUES $returning;"
"$binary" --headless --driver --seed 7 --data-dir "$data" >/dev/null <<COMMANDS
step 2
click btn_skins
wait 0.5
click btn_gift
click btn_unlocknow
wait 2.2
shot docs/gift.png
wait 6
shot docs/shop.png
click btn_roulette
click btn_spin
wait 1
click btn_stop
wait 8
shot docs/roulette.png
click btn_accept
click btn_shopback
click btn_home
wait 0.3
click btn_unlockready
wait 0.6
click btn_unlock
wait 1.8
shot docs/unlock.png
quit
COMMANDS
echo "wrote docs/home.png, play.png, modes.png, gift.png, shop.png, roulette.png and unlock.png"

# A new player's first start in mode $1, through the privacy notice and off the home screen;
# the driver's lines on standard input follow.
play_fresh() {
    rm -rf "$data" && mkdir -p "$data"
    { printf 'step 30\nclick btn_privacy_accept\nclick objectPrivacyPolicyOK\nstep 30\nclick btn_play\n'
      cat; } | "$binary" --headless --driver --seed 7 --data-dir "$data" --mode "$1" >/dev/null
}

# Each pole mode from its first tap, a few flaps into the flight.
for mode in 1:perspective 2:level 3:classic 4:extreme 5:extremeflappy 6:onepixel; do
    number=${mode%%:*}
    name=${mode#*:}
    play_fresh "$number" <<COMMANDS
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

# A continue in the classic mode: the run's results with the continue offered over them, and
# the run taken up again after the video, the character waiting before the pole it crashed at.
play_fresh 3 <<COMMANDS
wait 0.5
tap
wait 3
shot docs/continue-offer.png
tap 360 480
wait 5.5
shot docs/continue-resumed.png
quit
COMMANDS
echo "wrote docs/continue-offer.png and docs/continue-resumed.png"

# The settings over the home screen, then a classic run paused by the window losing the focus.
rm -rf "$data" && mkdir -p "$data"
"$binary" --headless --driver --seed 7 --data-dir "$data" --mode 3 >/dev/null <<COMMANDS
step 30
click btn_privacy_accept
click objectPrivacyPolicyOK
step 30
click btn_settings
wait 0.3
shot docs/settings.png
click btn_settingsclose
click btn_play
wait 0.5
key space
wait 0.4
key space
wait 0.3
focus off
step 1
shot docs/pause.png
quit
COMMANDS
echo "wrote docs/settings.png and docs/pause.png"
