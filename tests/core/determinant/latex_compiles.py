#!/usr/bin/env python3
"""The LaTeX of the steps compiles with amsmath alone and fits an A4 page with 2 cm margins: a
regular matrix, a zero pivot, a singular one, a random 10 x 10 and the Hilbert matrix of order 10
(also with the numbers cut to 6 digits, as the window's "Dígitos mostrados" cuts them), the rules
of Sarrus, Laplace and Chió, and cells of characters beyond what the input encoding sets
(fullwidth and Arabic-Indic digits, a zero-width space, a combining accent, U+202E, an emoji,
Hebrew, CJK) next to the letters and signs it does set, each put into a minimal document and run
through pdflatex, which must report no box more than 1 pt too wide. The math is TeX's own (no
caret as a text character), and the result's digits that are not correct are marked. Exits 77
(skipped) where pdflatex is missing.
Usage: latex_compiles.py STEPS_PROBE WORK_DIR"""

import os
import re
import shutil
import subprocess
import sys

CASES = {
    "regular": "6|2|1 / 3|5|7 / 9|4|8",
    "zero_pivot": "1|1|1 / 1|1|2 / 1|2|3",
    "singular": "3|2|6 / 1|7|2 / 4|9|8",
    "underflow": "1E400|1 / 1|1E-400",
    "fullwidth": "2|1 / \uff11\uff12|4",
    "scripts": "\u0663|1 / 2|\u05d0\u05dc",
    "invisible": "2\u200b|1 / 4|\u202e3",
    "combining_emoji_cjk": "e\u0301|\U0001F600 / \u4e2d|4",
    "letters": "\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00c6\u00c7\u00c8\u00c9\u00ca\u00cb\u00cc\u00cd"
               "\u00ce\u00cf\u00d1\u00d2\u00d3\u00d4\u00d5\u00d6\u00d8\u00d9\u00da\u00db\u00dc\u00dd"
               "|\u00df\u00e0\u00e1\u00e2\u00e3\u00e4\u00e5\u00e6\u00e7\u00e8\u00e9\u00ea\u00eb\u00ec"
               "\u00ed\u00ee\u00ef\u00f1 / \u00f2\u00f3\u00f4\u00f5\u00f6\u00f8\u00f9\u00fa\u00fb\u00fc"
               "\u00fd\u00ff|\u00b7\u00d7\u00b1\u00b2\u00b3\u00b9\u00b0\u00aa\u00ba\u00a7",
    "random_10": "random 10",
    "hilbert_10": "hilbert 10",
    # With the exact fractions beside the stages.
    "singular_fractions": "fractions: 3|2|6 / 1|7|2 / 4|9|8",
    "random_10_fractions": "fractions: random 10",
    "hilbert_10_fractions": "fractions: hilbert 10",
    # At 6 digits, as the window shows them.
    "hilbert_10_6": "6: hilbert 10",
    "hilbert_10_fractions_6": "6: fractions: hilbert 10",
    "random_10_6": "6: random 10",
    # Past a zero pivot, with the sign of the exchanges.
    "continued": "continued: 1|1|1 / 1|1|2 / 1|2|3",
    # Another arithmetic and pivoting: exchanges of rows and of columns, a zero pivot.
    "t3_none": "pivoted round 3 none: 0,001|4|2 / 3|2|2 / 4|3|3",
    "t3_partial": "pivoted round 3 partial: 0,001|4|2 / 3|2|2 / 4|3|3",
    "t3_complete": "pivoted cut 3 complete: 0,001|4|2 / 3|2|2 / 4|3|3",
    "t4_stops": "pivoted round 4 none: 1|2|3 / 2|4|1 / 1|1|1",
    "texts_partial_10": "pivoted texts 15 partial: random 10",
    # The school's methods.
    "sarrus": "sarrus: 2|-1|2 / 1|3|2 / 5|1|6",
    "laplace": "laplace: 4|-5|3|2 / -1|0|3|0 / 1|2|-1|3 / 2|1|0|4",
    "chio": "chio: 1|2|3|4 / 0|-1|2|2 / 2|1|3|1 / 2|0|1|3",
    "chio_no_one": "chio: 0|2|3 / 4|5|6 / 7|8|9",
    "laplace_random_10": "laplace: random 10",
    "chio_random_10": "chio: random 10",
}

# A4 is 21 cm wide: 17 cm of text between margins of 2 cm.
PREAMBLE = ("\\documentclass[a4paper]{article}\n\\usepackage{amsmath}\n"
            "\\setlength{\\textwidth}{170mm}\\setlength{\\oddsidemargin}{-5.4mm}\n"
            "\\setlength{\\textheight}{257mm}\\setlength{\\topmargin}{-5.4mm}"
            "\\setlength{\\headheight}{0pt}\\setlength{\\headsep}{0pt}\n"
            "\\begin{document}\n")


def main():
    probe, work = sys.argv[1], sys.argv[2]
    if shutil.which("pdflatex") is None:
        print("pdflatex not found: skipped")
        sys.exit(77)
    os.makedirs(work, exist_ok=True)
    failed = False
    for name, rows in CASES.items():
        if rows.startswith("pivoted "):
            choice, rows = rows.removeprefix("pivoted ").split(": ", 1)
            command = [probe, "pivoted-latex", choice, rows]
        else:
            digits = "15"
            if rows.startswith("6: "):
                digits, rows = "6", rows.removeprefix("6: ")
            mode = "latex"
            for prefix in ("fractions", "continued", "sarrus", "laplace", "chio"):
                if rows.startswith(prefix + ": "):
                    mode, rows = "latex-" + prefix, rows.removeprefix(prefix + ": ")
            command = [probe, mode, rows, digits]
        fragment = subprocess.run(command, capture_output=True, text=True, check=True).stdout
        if "textasciicircum" in fragment:
            failed = True
            print(f"{name}: a caret as text", file=sys.stderr)
        if name.startswith("hilbert_10") and "\\langle" not in fragment:
            failed = True
            print(f"{name}: the digits that are not correct are not marked", file=sys.stderr)
        with open(os.path.join(work, name + ".tex"), "w", encoding="utf-8") as tex:
            tex.write(PREAMBLE)
            tex.write(fragment)
            tex.write("\\end{document}\n")
        run = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error", name + ".tex"],
                             cwd=work, capture_output=True, text=True)
        if run.returncode != 0:
            failed = True
            print(f"{name}: pdflatex failed\n{run.stdout[-2000:]}", file=sys.stderr)
            continue
        log = open(os.path.join(work, name + ".log"), encoding="latin-1").read()
        wide = [float(pt) for pt in re.findall(r"Overfull \\hbox \(([0-9.]+)pt too wide\)", log)]
        if any(pt > 1 for pt in wide):
            failed = True
            print(f"{name}: boxes too wide by {sorted(wide)[-3:]} pt", file=sys.stderr)
        else:
            print(f"{name}: compiled, fits")
    sys.exit(1 if failed else 0)


main()
