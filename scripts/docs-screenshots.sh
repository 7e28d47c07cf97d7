#!/usr/bin/env bash
# Makes the README's screenshots (docs/*.png) from scripted headless runs of the built game:
#   bash scripts/docs-screenshots.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build}/pelomira
[ -x "$bin" ] || { echo "build the game first (bash scripts/play.sh or ninja -C build)"; exit 2; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs
shot() {  # name frames script-lines... (each run starts with a fresh player folder)
  local name=$1 frames=$2; shift 2
  printf '%s\n' "$@" > "$work/$name.txt"
  "$bin" --headless --platform android --seed 7 --clock "2026-12-24 12:00:00" --frames "$frames" \
    --data-dir "$work/data-$name" --script "$work/$name.txt" >/dev/null 2>&1
}
shot home 301 "300 screenshot docs/home.png"
shot levels 421 "300 tap 360 222" "420 screenshot docs/level-selection.png"
shot question 600 "300 tap 360 222" "460 tap 533 565" "590 screenshot docs/question.png"
# The solved sequence: find the right answer of tile 1 in a first run, tap it in a second.
shot find 600 "300 tap 360 222" "460 tap 140 480" "590 dump $work/answers.json"
right=$(python3 -c "
import json, sys
for i in json.load(open(sys.argv[1]))['instances']:
    if i['class'] == 'AnswerButton' and i.get('isCorrect'):
        b = i['box']; print(int(b['x'] + b['w'] / 2), int(b['y'] + b['h'] / 2))
" "$work/answers.json")
shot solved 900 "300 tap 360 222" "460 tap 140 480" "600 tap $right" "890 screenshot docs/solved.png"
shot lives 451 "300 tap 300 45" "380 tap 377 218" "450 screenshot docs/lives-page.png"
echo "docs/: $(ls docs)"
