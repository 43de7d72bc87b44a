#!/usr/bin/env bash
# Renders every equation of tools/formula_gallery.tsv with tolvanta-cli into FOLDER, as
# the main window shows it (NN_main.png) and as the report shows it (NN_report.png), and
# prints the chosen sizes. Usage: render_gallery.sh CLI FOLDER
set -euo pipefail

cli=$1
folder=$2
list="$(dirname "$0")/formula_gallery.tsv"
mkdir -p "$folder"
n=0
while IFS=$'\t' read -r name formula unit; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    n=$((n + 1))
    id=$(printf '%02d' "$n")
    "$cli" render -o "$folder/${id}_main.png" -- "$name" "$formula"
    "$cli" render -o "$folder/${id}_report.png" --fit report --unit "$unit" -- "$name" "$formula"
done <"$list"
