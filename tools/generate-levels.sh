#!/usr/bin/env bash
# Writes the shipped boards (content/Resources/Levels/Level1..100), their level assets (LevelData) and
# the band and nail templates with the level tool, then validates the content and measures the curve
# (`pinband-levels stats`). Run from anywhere after building; PINBAND_LEVELS names another tool binary.
#
# The curve: two tutorial boards (3 and 6 bands, fixed colours), easy boards to level 7, hidden bands
# and medium boards from level 8, hard boards from level 21 with a lighter board every five levels, up to
# 84 bands. From level 31 hard boards keep at most four copies waiting on the rack along their winning
# order (a growing number of them in each later block five), the lighter boards three, so that the model
# player of `pinband-levels stats --plot` wins at least two thirds of every block. Each line is one
# board: level, bands, difficulty, extra options; the seed is 7000 + level unless SEED gives another (a
# board drawn again because the first draw was a wall).
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${PINBAND_LEVELS:-build/app/pinband-levels}
out=content/Resources/Levels
data=content/Resources/LevelData

"$tool" template band --out content/Resources/Templates/Elastic.json
"$tool" template nail --out content/Resources/Templates/Nail.json

level() {
    local number=$1 bands=$2 difficulty=$3
    local seed=${SEED:-$((7000 + number))}
    shift 3
    "$tool" generate --seed "$seed" --difficulty "$difficulty" --bands "$bands" "$@" \
        --out "$out/Level$number.json"
    printf '{\n  "type": "ResourcesGameLevelData",\n  "address": "Level%d",\n  "gameType": 0\n}\n' \
        "$number" >"$data/Level$number.json"
}

mkdir -p "$out" "$data"
rm -f "$out"/Level*.json "$data"/Level*.json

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
SEED=8023 level 23 42 hard --hidden
level 24 42 hard --hidden
level 25 45 hard --hidden
level 26 39 medium --hidden
level 27 45 hard --hidden
level 28 48 hard --hidden
level 29 48 hard --hidden
level 30 51 hard --hidden
SEED=8031 level 31 45 medium --hidden --waiting 3
level 32 51 hard --hidden --waiting 4
level 33 54 hard --hidden --waiting 4
level 34 54 hard --hidden --waiting 4
level 35 57 hard --hidden --waiting 4
level 36 51 medium --hidden --waiting 3
level 37 57 hard --hidden --waiting 4
level 38 60 hard --hidden --waiting 5
SEED=8139 level 39 57 hard --hidden --waiting 4
level 40 60 hard --hidden --waiting 4
level 41 57 hard --hidden --waiting 4
level 42 60 hard --hidden --waiting 4
level 43 60 hard --hidden --waiting 4
level 44 63 hard --hidden --waiting 4
level 45 51 medium --hidden --waiting 3
level 46 60 hard --hidden --waiting 4
level 47 63 hard --hidden --waiting 5
level 48 63 hard --hidden --waiting 4
level 49 66 hard --hidden --waiting 5
SEED=8050 level 50 54 medium --hidden --waiting 3
level 51 60 hard --hidden --waiting 4
level 52 63 hard --hidden --waiting 4
level 53 63 hard --hidden --waiting 5
level 54 66 hard --hidden --waiting 5
level 55 54 medium --hidden --waiting 3
level 56 63 hard --hidden --waiting 4
level 57 66 hard --hidden --waiting 5
level 58 66 hard --hidden --waiting 4
level 59 69 hard --hidden --waiting 4
level 60 57 medium --hidden --waiting 3
level 61 63 hard --hidden --waiting 5
level 62 66 hard --hidden --waiting 5
level 63 66 hard --hidden --waiting 4
level 64 69 hard --hidden --waiting 5
level 65 57 medium --hidden --waiting 3
level 66 66 hard --hidden --waiting 5
level 67 69 hard --hidden --waiting 4
level 68 69 hard --hidden --waiting 5
level 69 72 hard --hidden --waiting 4
level 70 60 medium --hidden --waiting 3
level 71 66 hard --hidden --waiting 4
level 72 69 hard --hidden --waiting 5
level 73 69 hard --hidden --waiting 5
level 74 72 hard --hidden --waiting 5
level 75 60 medium --hidden --waiting 3
level 76 69 hard --hidden --waiting 4
level 77 72 hard --hidden --waiting 4
SEED=8078 level 78 72 hard --hidden --waiting 5
level 79 75 hard --hidden --waiting 5
level 80 63 medium --hidden --waiting 3
level 81 69 hard --hidden --waiting 4
SEED=8182 level 82 72 hard --hidden --waiting 4
level 83 72 hard --hidden --waiting 5
level 84 75 hard --hidden --waiting 5
level 85 63 medium --hidden --waiting 3
level 86 72 hard --hidden --waiting 4
level 87 75 hard --hidden --waiting 5
level 88 75 hard --hidden --waiting 5
level 89 78 hard --hidden --waiting 4
level 90 66 medium --hidden --waiting 3
level 91 72 hard --hidden --waiting 5
SEED=9092 level 92 75 hard --hidden --waiting 5
level 93 75 hard --hidden --waiting 5
level 94 78 hard --hidden --waiting 5
level 95 66 medium --hidden --waiting 3
level 96 75 hard --hidden --waiting 5
level 97 78 hard --hidden --waiting 5
level 98 81 hard --hidden --waiting 4
level 99 84 hard --hidden --waiting 4
level 100 69 medium --hidden --waiting 3

"$tool" validate
"$tool" stats --plot --svg level-curve.svg
