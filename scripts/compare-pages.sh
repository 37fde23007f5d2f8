#!/usr/bin/env bash
# Compares two sets of pages from scripts/export-pages.sh: fails when a page is missing on one
# side or differs by more than one level per channel on average.
# Usage: scripts/compare-pages.sh BEFORE_DIR AFTER_DIR
set -euo pipefail
before=$1
after=$2
status=0
for page in $( (ls "$before"; ls "$after") | sort -u); do
    if [[ ! -f "$before/$page" || ! -f "$after/$page" ]]; then
        echo "missing on one side: $page"
        status=1
        continue
    fi
    # Mean absolute error, normalised to 0..1; one level of 255 is 0.00392.
    mae=$(compare -metric MAE "$before/$page" "$after/$page" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/')
    if awk -v m="$mae" 'BEGIN { exit !(m > 1 / 255) }'; then
        echo "differs: $page (mean $mae)"
        status=1
    fi
done
if [[ $status == 0 ]]; then
    echo "all pages alike"
fi
exit $status
