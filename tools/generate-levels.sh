#!/usr/bin/env bash
# Writes the shipped boards (content/Resources/Levels/Level1..40) and the band and nail templates with
# the level tool, then validates the content. Run from anywhere after building; PINBAND_LEVELS names
# another tool binary.
#
# The curve: two tutorial boards (3 and 6 bands, fixed colours), easy boards to level 7, hidden bands
# and medium boards from level 8, hard boards from level 21 with a lighter board every five or so, up to
# 60 bands. Each line is one board: level, bands, difficulty, extra options; the seed is 7000 + level.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${PINBAND_LEVELS:-build/app/pinband-levels}
out=content/Resources/Levels

"$tool" template band --out content/Resources/Templates/Elastic.json
"$tool" template nail --out content/Resources/Templates/Nail.json

level() {
    local number=$1 bands=$2 difficulty=$3
    shift 3
    "$tool" generate --seed $((7000 + number)) --difficulty "$difficulty" --bands "$bands" "$@" \
        --out "$out/Level$number.json"
}

mkdir -p "$out"
rm -f "$out"/Level*.json

level 1 3 easy --fixed-colours
level 2 6 easy --fixed-colours
level 3 9 easy
level 4 12 easy
level 5 12 easy
level 6 15 easy
level 7 18 easy
level 8 18 medium --hidden
level 9 21 medium --hidden
level 10 24 medium --hidden
level 11 21 medium --hidden
level 12 24 medium --hidden
level 13 27 medium --hidden
level 14 30 medium --hidden
level 15 30 medium --hidden
level 16 33 medium --hidden
level 17 27 medium --hidden
level 18 33 medium --hidden
level 19 36 medium --hidden
level 20 39 medium --hidden
level 21 36 hard --hidden
level 22 39 hard --hidden
level 23 42 hard --hidden
level 24 42 hard --hidden
level 25 45 hard --hidden
level 26 39 medium --hidden
level 27 45 hard --hidden
level 28 48 hard --hidden
level 29 48 hard --hidden
level 30 51 hard --hidden
level 31 45 medium --hidden
level 32 51 hard --hidden
level 33 54 hard --hidden
level 34 54 hard --hidden
level 35 57 hard --hidden
level 36 51 medium --hidden
level 37 57 hard --hidden
level 38 60 hard --hidden
level 39 57 hard --hidden
level 40 60 hard --hidden

"$tool" validate
