#!/usr/bin/env python3
"""The mass calibration model of JCGM 101 9.3 by Monte Carlo in plain numpy: the same
sampling, model evaluation, sort and coverage intervals as `tolvanta-cli mc` does for the
example document, written the straightforward way, as a yardstick for its speed.

    time python3 bench/mc_numpy_reference.py [TRIALS] [SEED]
"""
import sys

import numpy as np


def main():
    m = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    p = 0.95
    rng = np.random.default_rng(seed)

    m_rc = rng.normal(100_000.000, 0.050, m)
    dm_rc = rng.normal(1.234, 0.020, m)
    rho_a = rng.uniform(1.10, 1.30, m)
    rho_w = rng.uniform(7_000.0, 9_000.0, m)
    rho_r = rng.uniform(7_950.0, 8_050.0, m)
    dm = (m_rc + dm_rc) * (1 + (rho_a - 1.2) * (1 / rho_w - 1 / rho_r)) - 100_000

    y = np.sort(dm)
    mean = y.mean()
    u = y.std(ddof=1)
    q = int(np.floor(p * m + 0.5))
    r = (m - q + 1) // 2
    symmetric = (y[r - 1], y[r + q - 1])
    widths = y[q:] - y[:-q]
    best = int(np.argmin(widths))
    shortest = (y[best], y[best + q])
    counts, edges = np.histogram(y, bins=100)

    print(f"M {m} y {mean:.5f} u {u:.5f} "
          f"symmetric [{symmetric[0]:.5f}, {symmetric[1]:.5f}] "
          f"shortest [{shortest[0]:.5f}, {shortest[1]:.5f}] bins {len(counts)}")


if __name__ == "__main__":
    main()
