#!/usr/bin/env bash
# Builds the fuzz targets with clang (everything instrumented, AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for the given number of seconds.
# Findings land in build-fuzz/findings/<target>/ and make the script fail; a finding
# becomes a regression case in the tests once it is fixed.
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -g -O1"

if [ ! -f "$build/build.ninja" ]; then
    CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja \
        -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$flags" \
        -DTOLVANTA_GUI=OFF -DTOLVANTA_BENCH=OFF -DTOLVANTA_FUZZ=ON >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" \
    --target read_evaluation_fuzz import_json_fuzz formula_fuzz markup_fuzz tolvanta-cli

# Evaluation files to start from: the example documents, as files and as JSON, and a file
# with an extension block.
seeds="$build/seeds/read_evaluation"
json_seeds="$build/seeds/import_json"
mkdir -p "$seeds" "$json_seeds"
n=0
for json in "$root"/resources/examples/*/*.json; do
    n=$((n + 1))
    "$build/app/tolvanta-cli" import "$json" -o "$seeds/example$n.tvl" >/dev/null
    cp "$json" "$json_seeds/example$n.json"
done
cp "$root"/tests/fuzz/seeds/read_evaluation/* "$seeds/"
rm -rf "$build/seeds/formula" "$build/seeds/markup"
cp -r "$root/tests/fuzz/seeds/formula" "$root/tests/fuzz/seeds/markup" "$build/seeds/"

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0
status=0
for target in read_evaluation import_json formula markup; do
    corpus="$build/corpus/$target"
    findings="$build/findings/$target"
    mkdir -p "$corpus" "$findings"
    # A file of a few kilobytes justifies no allocation near 64 MB, and every input must be
    # handled in milliseconds: -timeout is the smallest bound libFuzzer takes.
    if ! "$build/tests/fuzz/${target}_fuzz" "$corpus" "$build/seeds/$target" \
        -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 -malloc_limit_mb=64 \
        -max_len=8192 -print_final_stats=1 -artifact_prefix="$findings/" \
        >"$build/$target.log" 2>&1; then
        status=1
        tail -40 "$build/$target.log"
    fi
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$target.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $target: $runs inputs in ${seconds} s"
done
exit $status
