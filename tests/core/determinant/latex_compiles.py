#!/usr/bin/env python3
"""The LaTeX of the steps compiles with amsmath alone: a regular matrix, a zero pivot and a
singular one, each put into a minimal document and run through pdflatex. Exits 77 (skipped)
where pdflatex is missing. Usage: latex_compiles.py STEPS_PROBE WORK_DIR"""

import os
import shutil
import subprocess
import sys

CASES = {
    "regular": "6|2|1 / 3|5|7 / 9|4|8",
    "zero_pivot": "1|1|1 / 1|1|2 / 1|2|3",
    "singular": "3|2|6 / 1|7|2 / 4|9|8",
}


def main():
    probe, work = sys.argv[1], sys.argv[2]
    if shutil.which("pdflatex") is None:
        print("pdflatex not found: skipped")
        sys.exit(77)
    os.makedirs(work, exist_ok=True)
    failed = False
    for name, rows in CASES.items():
        fragment = subprocess.run([probe, "latex", rows], capture_output=True, text=True, check=True).stdout
        with open(os.path.join(work, name + ".tex"), "w", encoding="utf-8") as tex:
            tex.write("\\documentclass{article}\n\\usepackage{amsmath}\n\\begin{document}\n")
            tex.write(fragment)
            tex.write("\\end{document}\n")
        run = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error", name + ".tex"],
                             cwd=work, capture_output=True, text=True)
        if run.returncode != 0:
            failed = True
            print(f"{name}: pdflatex failed\n{run.stdout[-2000:]}", file=sys.stderr)
        else:
            print(f"{name}: compiled")
    sys.exit(1 if failed else 0)


main()
