#!/usr/bin/env bash
# Times the batch tool on a large correlated document, each command as a whole process:
# calc beside the same propagation done with the Python uncertainties package, export and
# import. The document (bench/large_document.py) has N type A sources correlated with their
# neighbours and the model y = x1 + ... + xN; with the default N = 1000 its file is 8 MB.
#
#     bench/large_document.sh [CLI] [N] [RUNS]
#
# CLI defaults to build/app/tolvanta-cli; PYTHON names an interpreter that has the
# uncertainties package (Debian: python3-uncertainties), python3 if unset. Each command runs
# RUNS times (default 5) and the shortest wall-clock time counts, so that a busy machine
# disturbs the comparison less.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build/app/tolvanta-cli}
n=${2:-1000}
runs=${3:-5}
python=${PYTHON:-python3}
helper="$root/bench/large_document.py"

if ! "$python" -c 'import uncertainties' 2>/dev/null; then
    echo "$python lacks the uncertainties package; install python3-uncertainties or set PYTHON" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The shortest of RUNS wall-clock times of a command, in seconds.
best_time() {
    local best="" start end t
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$@" >"$work/out" 2>&1
        end=$(date +%s%N)
        t=$((end - start))
        if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
    done
    awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }'
}

"$python" "$helper" generate "$n" "$work/doc.json"
"$cli" import "$work/doc.json" -o "$work/doc.tvl"
echo "document: $n sources, JSON $(stat -c %s "$work/doc.json") bytes," \
    "file $(stat -c %s "$work/doc.tvl") bytes"

t_import=$(best_time "$cli" import "$work/doc.json" -o "$work/again.tvl")
t_export=$(best_time "$cli" export "$work/doc.tvl")
t_calc=$(best_time "$cli" calc "$work/doc.tvl")
t_python=$(best_time "$python" "$helper" propagate "$work/doc.json")

ours=$("$cli" calc "$work/doc.tvl" --json |
    "$python" -c 'import json, sys; r = json.load(sys.stdin); print("y", repr(r["Value"]), "u", repr(r["StdUncert"]))')
theirs=$("$python" "$helper" propagate "$work/doc.json")
echo "tolvanta-cli calc:  $ours"
echo "uncertainties:      $theirs"
echo
printf '%-28s %8s s\n' "tolvanta-cli import" "$t_import" "tolvanta-cli export" "$t_export" \
    "tolvanta-cli calc" "$t_calc" "python3 uncertainties" "$t_python"
awk -v a="$t_python" -v b="$t_calc" 'BEGIN { printf "calc is %.0f times as fast\n", a / b }'
