#!/usr/bin/env python3
"""The large correlated document of bench/large_document.sh, in two parts:

    large_document.py generate N OUT.json   writes the document as `tolvanta-cli import` takes it
    large_document.py propagate IN.json      propagates it with the uncertainties package

N type A sources x1..xN of five observations each, every source correlated 0.1 with its
neighbours, and the model y = x1 + ... + xN. The propagation reads the same JSON, takes each
source's mean and standard uncertainty of the mean as the batch tool does, and lets
uncertainties.correlated_values carry the correlations into the sum.
"""
import json
import math
import statistics
import sys


def generate(n, path):
    sources = []
    for i in range(n):
        obs = [10 + 0.001 * ((k * 7919 + i * 104729) % 1000) for k in range(5)]
        sources.append({"Name": f"x{i + 1}", "Unit": "V", "Obs": obs})
    correlation = [[0.0] * n for _ in range(n)]
    for i in range(n):
        correlation[i][i] = 1.0
        if i + 1 < n:
            correlation[i][i + 1] = correlation[i + 1][i] = 0.1
    document = {
        "OutName": "y",
        "OutUnit": "V",
        "Formula": "+".join(s["Name"] for s in sources),
        "Correlation": correlation,
        "SourcesA": sources,
    }
    with open(path, "w", encoding="utf-8") as out:
        json.dump(document, out)


def propagate(path):
    from uncertainties import correlated_values

    with open(path, encoding="utf-8") as f:
        document = json.load(f)
    sources = document["SourcesA"]
    values = [statistics.fmean(s["Obs"]) for s in sources]
    u = [statistics.stdev(s["Obs"]) / math.sqrt(len(s["Obs"])) for s in sources]
    r = document["Correlation"]
    n = len(sources)
    covariance = [[r[i][j] * u[i] * u[j] for j in range(n)] for i in range(n)]
    y = sum(correlated_values(values, covariance))
    print(f"y {y.nominal_value!r} u {y.std_dev!r}")


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "generate":
        generate(int(sys.argv[2]), sys.argv[3])
    elif len(sys.argv) == 3 and sys.argv[1] == "propagate":
        propagate(sys.argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
