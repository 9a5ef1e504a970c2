"""The windows keep their layout at a scale factor of 2.

Runs the program at QT_SCALE_FACTOR 1 and 2 and opens each window that can be opened from
the start. At 2 every X window is twice as large, every control sits at the same place in
the program's own pixels (what Qt 6.4 reports through AT-SPI), and so at twice the place on
the screen: clicks at those doubled places reach their controls. The screenshots of both runs
stay in the artefacts folder as the pair that shows it (high_dpi-scale1-*.png, -scale2-*).

    /usr/bin/python3 high_dpi.py --exe build/velquor --artefacts DIR
"""

import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness  # noqa: E402
from harness import E2EFailure, wait_until  # noqa: E402
from scenarios import LOCALE, MAIN  # noqa: E402

# Window title, the accelerator that opens it from the main window, the key that closes it.
WINDOWS = ((MAIN, None, None), ("Config", "c", "Escape"), ("Salvar Matriz", "s", "Escape"),
           ("Sobre...", "o", "Escape"))
TOLERANCE = 1  # pixels


def layout(p, window):
    """Each named control's rectangle relative to its window, keyed by role and name."""
    wx, wy, _, _ = p.extents(window)
    found = {}
    for acc in p.atspi.findAllDescendants(window, lambda a: a is not None and a.name):
        try:
            x, y, w, h = p.extents(acc)
        except NotImplementedError:  # an object without a place of its own
            continue
        found.setdefault((acc.getRoleName(), acc.name), (x - wx, y - wy, w, h))
    return found


def x_window_size(p, window):
    """The size of the X window that shows `window`, as the X server has it."""
    x, y, _, _ = p.screen_extents(window)
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(p.process.pid)],
                         env=p.desktop.env, text=True, capture_output=True,
                         timeout=harness.DEFAULT_TIMEOUT).stdout.split()
    for wid in ids:
        shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid],
                               env=p.desktop.env, text=True, capture_output=True,
                               timeout=harness.DEFAULT_TIMEOUT).stdout
        values = dict(line.split("=", 1) for line in shell.split() if "=" in line)
        if (int(values["X"]), int(values["Y"])) == (x, y):
            return int(values["WIDTH"]), int(values["HEIGHT"])
    raise E2EFailure(f"no X window for {window.name!r}")


def clicks_reach_their_controls(p, title, window):
    """A click at the screen place of a control reaches that control."""
    if title == MAIN:
        p.click(p.find(window, "Imprimir", "push button"))
        p.expect_box("Warning", "Desculpe este módulo encontra-se em construção.")
    elif title == "Config":
        target = p.find(window, "Exibir matriz triangular após cálculo", "check box")
        before = p.checked(target)
        p.click(target)
        wait_until("the check box toggled by a click at its scaled place",
                   lambda: p.checked(target) != before)


def run_at(desktop, scale, args):
    """One run of the program at `scale`; ends it again by its Alt+F."""
    seen = {}
    env = dict(LOCALE, QT_SCALE_FACTOR=str(scale))
    p = harness.Program(desktop, [args.exe], "velquor", env, scale=scale)
    main = p.window(MAIN)
    wait_until("the main window active", lambda: p.active(main))
    for title, opener, closer in WINDOWS:
        if opener:
            p.alt(opener)
        window = p.window(title)
        seen[title] = (x_window_size(p, window), layout(p, window))
        x, y, w, h = p.screen_extents(window)
        shot = os.path.join(args.artefacts,
                            f"high_dpi-scale{scale}-{title.strip('. ').replace(' ', '_')}.png")
        subprocess.run(["import", "-display", desktop.display, "-window", "root", "-crop",
                        f"{w}x{h}+{x}+{y}", "+repage", shot], check=True,
                       timeout=harness.DEFAULT_TIMEOUT)
        clicks_reach_their_controls(p, title, window)
        if closer:
            p.key(closer)
            p.gone(title)
    p.alt("f")
    p.close()
    return seen


def compare(single, double):
    problems = []
    for title, (size1, controls1) in single.items():
        size2, controls2 = double[title]
        if size2 != (2 * size1[0], 2 * size1[1]):
            problems.append(f"{title!r}: X window {size1} at 1 but {size2} at 2")
        if set(controls1) != set(controls2):
            problems.append(f"{title!r}: controls differ: {set(controls1) ^ set(controls2)}")
        for key, rect1 in controls1.items():
            rect2 = controls2.get(key)
            if rect2 and any(abs(a - b) > TOLERANCE for a, b in zip(rect1, rect2)):
                problems.append(f"{title!r} {key}: {rect1} at 1 but {rect2} at 2")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--artefacts", required=True)
    args = parser.parse_args()
    os.makedirs(args.artefacts, exist_ok=True)
    try:
        # One bus for both runs: the accessibility client binds to the first it sees.
        with harness.Desktop("high_dpi", args.artefacts, size="1600x1200") as desktop:
            single = run_at(desktop, 1, args)
            double = run_at(desktop, 2, args)
        problems = compare(single, double)
        if problems:
            raise E2EFailure("layout not kept at scale 2:\n  " + "\n  ".join(problems))
    except E2EFailure as failure:
        print(f"FAIL high_dpi: {failure}", file=sys.stderr)
        return 1
    checked = sum(len(controls) for _, controls in single.values())
    print(f"PASS high_dpi: {len(single)} windows twice as large at 2, {checked} controls in "
          f"place; screenshots in {args.artefacts}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
