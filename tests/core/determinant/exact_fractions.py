#!/usr/bin/env python3
"""The exact determinant against Python's fractions, on seeded random matrices of orders 1 to
10: integer texts, decimals with a comma, exponents (small, and near the ends of the 80-bit
range with one exponent per row), blanks and signs. Usage: exact_fractions.py STEPS_PROBE"""

import random
import re
import subprocess
import sys
from decimal import ROUND_HALF_UP, Decimal, localcontext
from fractions import Fraction


def text_value(text):
    """The decimal text read exactly: [blanks][sign][digits][,digits][E[sign][digits]][blanks]."""
    match = re.fullmatch(r" *([+-]?)(\d*)(?:,(\d*))?(?:[eE]([+-]?\d*))? *", text)
    sign, whole, fraction, exponent = match.groups()
    fraction = fraction or ""
    value = Fraction(int((whole + fraction) or "0"), 10 ** len(fraction))
    if exponent not in (None, "", "+", "-"):
        value *= Fraction(10) ** int(exponent)
    return -value if sign == "-" else value


def determinant(rows):
    """Gaussian elimination over the rationals, with row exchanges."""
    m = [row[:] for row in rows]
    n = len(m)
    det = Fraction(1)
    for k in range(n):
        pivot = next((r for r in range(k, n) if m[r][k] != 0), None)
        if pivot is None:
            return Fraction(0)
        if pivot != k:
            m[k], m[pivot] = m[pivot], m[k]
            det = -det
        det *= m[k][k]
        for r in range(k + 1, n):
            f = m[r][k] / m[k][k]
            for c in range(k, n):
                m[r][c] -= f * m[k][c]
    return det


def cell(rng, row_exponent):
    kind = rng.randrange(100)
    if kind < 30:
        return str(rng.randint(-9, 9))
    if kind < 55:
        return f"{rng.randint(-99, 99)},{rng.randint(0, 999)}"
    if kind < 70:
        return f"{rng.randint(1, 999999)},{rng.randint(0, 99999)}E{rng.randint(-30, 30)}"
    if kind < 85:
        digits = str(rng.randint(10**14, 10**15 - 1))
        return f"{'-' if rng.random() < 0.5 else ''}{digits[0]},{digits[1:]}E{row_exponent}"
    return rng.choice(["0", "-0", " 3 ", "+2", ",5", "5,", "2E", "1e-3", "0,0", "7,50"])


def main():
    probe = sys.argv[1]
    if hasattr(sys, "set_int_max_str_digits"):
        sys.set_int_max_str_digits(0)  # the exact values of far-apart exponents run to thousands of digits
    rng = random.Random(19)
    cases = []
    for _ in range(1000):
        n = rng.randint(1, 10)
        rows = []
        for _ in range(n):
            # Exponents near the ends of the range for small orders: fractions of such sizes are slow.
            far = [rng.randint(4900, 4931), rng.randint(-4932, -4900)] if n <= 4 else []
            row_exponent = rng.choice([rng.randint(-40, 40)] + far)
            rows.append([cell(rng, row_exponent) for _ in range(n)])
        if n > 2 and rng.random() < 0.2:
            rows[2] = rows[0][:]  # singular
        cases.append(rows)
    stdin = "".join(f"{len(rows)}\t" + "\t".join(sum(rows, [])) + "\n" for rows in cases)
    out = subprocess.run([probe, "exact"], input=stdin, capture_output=True, text=True, check=True).stdout
    failures = 0
    too_large = 0
    for rows, line in zip(cases, out.splitlines(), strict=True):
        outcome, sign, digits, exponent, decimal = line.split(" ")
        if outcome == "2":
            too_large += 1
            continue
        expected = determinant([[text_value(t) for t in row] for row in rows])
        got = Fraction(int(digits)) * Fraction(10) ** int(exponent) * (-1 if sign == "-" else 1)
        with localcontext() as context:
            context.prec = 20
            context.rounding = ROUND_HALF_UP
            rounded = +Decimal(f"{sign}{digits}E{exponent}")
        if outcome != "0" or got != expected or Decimal(decimal.replace(",", ".")) != rounded:
            failures += 1
            if failures <= 5:
                print("MISMATCH", rows, line, expected, file=sys.stderr)
    print(f"{len(cases)} matrices, {too_large} too large, {failures} wrong")
    sys.exit(1 if failures or too_large > len(cases) // 2 else 0)


main()
