#!/usr/bin/env bash
# Exports every catalogue cover type and every shipped template with two pictures through the
# given program, and renders each page at 100 dpi: two runs of it show whether a change of the
# code moved anything on paper (scripts/compare-pages.sh).
# Usage: scripts/export-pages.sh PROGRAM OUTDIR
set -euo pipefail
program=$(realpath "$1")
out=$(realpath -m "$2")
cd "$(dirname "$0")/.."
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
cp -r data/Templates "$work/home/Templates"
# Pictures the same in every run, with detail in both directions, so a shifted or scaled slot shows.
convert -size 600x400 gradient:red-blue "$work/one.png"
convert -size 500x300 gradient:green-yellow -rotate 90 "$work/two.png"

export_page() { # name, then the arguments that choose the cover
    local name=$1
    shift
    "$program" --home "$work/home" "$@" --slot1 "$work/one.png" --slot2 "$work/two.png" --pdf "$work/$name.pdf" \
        >/dev/null 2>"$work/$name.err" || { echo "$name: $(cat "$work/$name.err")"; return; }
    pdftoppm -r 100 -png "$work/$name.pdf" "$out/$name"
}

n=0
while IFS= read -r cover; do
    n=$((n + 1))
    export_page "cover-$(printf %02d $n)" --cover "$cover"
done < <("$program" --list-covers)
for template in data/Templates/*.tsy; do
    name=$(basename "$template" .tsy)
    export_page "template-${name// /_}" --cover "$("$program" --list-covers | head -1)" --template "$name.tsy"
done
ls "$out" | wc -l
