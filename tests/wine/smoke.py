"""The Windows build's velquor.exe under Wine, on a private Xvfb display, with Qt's windows
platform: its main window shows, takes an order, a matrix and the determinant command through
real key events, and the result comes back out through the X clipboard (Ctrl+Shift+C), which
Wine shares with the X server.

Wine offers no accessibility bus to read the controls, so every wait is on what X shows: the
window mapped under its title, the input focus in it, the clipboard's text. Everything started
is ended again, the Wine prefix's processes too, also on failure.
"""

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402
from harness import E2EFailure, wait_until  # noqa: E402

TITLE = "Velquor "
# Wine takes its regional settings from these: a decimal comma, as the program's users have it.
LOCALE = {"LANG": "pt_BR.UTF-8", "LC_ALL": "pt_BR.UTF-8"}
# Order 2, the cells row by row, and the determinant as the program writes it: 3*2 - 1*1 on
# 15-digit number texts.
ORDER = "2"
CELLS = ["3", "1", "1", "2"]
DETERMINANT = "5,00000000000001"
# The program's start under Wine takes a few seconds, making a Wine prefix up to a minute.
START_TIMEOUT = 60.0
PREFIX_TIMEOUT = 240.0


def main_window(desktop, process):
    if process.poll() is not None:
        with open(process.log_path, "rb") as log:
            output = log.read().decode(errors="replace")
        raise E2EFailure(f"velquor.exe ended with {process.returncode}: {output}")
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                           env=desktop.env, text=True, capture_output=True,
                           timeout=harness.DEFAULT_TIMEOUT)
    windows = found.stdout.split()
    return windows[0] if windows else None


def focused_window(desktop):
    found = subprocess.run(["xdotool", "getwindowfocus"], env=desktop.env, text=True,
                           capture_output=True, timeout=harness.DEFAULT_TIMEOUT)
    return found.stdout.strip()


def run(args):
    env = dict(LOCALE, VELQUOR_WINEPREFIX=args.prefix)
    if args.bare:
        env["VELQUOR_WINE_BARE"] = "1"
    started = time.monotonic()
    try:
        with harness.Desktop(args.name, args.artefacts) as desktop:
            return drive(desktop, args, env, started)
    finally:
        # The prefix's server and the programs it started (Wine's own desktop among them) end
        # with the display they drew on.
        subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=args.prefix),
                       timeout=harness.DEFAULT_TIMEOUT, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=False)


def drive(desktop, args, env, started):
    # A new prefix takes a while to make; that is Wine's set-up, not the program's start.
    subprocess.run([args.wine_run], env=dict(os.environ, **env), check=True, timeout=PREFIX_TIMEOUT,
                   stdout=subprocess.DEVNULL)
    process = desktop.start([args.wine_run, args.exe, "-platform", "windows"], env)
    window = wait_until(f"the window {TITLE!r}", lambda: main_window(desktop, process),
                        timeout=START_TIMEOUT)
    # No window manager runs here to give the window the X input focus, as a click on it would:
    # Wine leaves it with the pointer root.
    desktop.xdotool("windowfocus", "--sync", window)
    wait_until("the input focus in the main window", lambda: focused_window(desktop) == window)
    if args.start_only:
        desktop.screenshot("main-window")
        return time.monotonic() - started
    # The order field has the focus at start; Tab leaves it and the grid takes the order.
    desktop.xdotool("type", "--delay", 15, ORDER)
    desktop.xdotool("key", "--delay", 30, "Tab")
    for index, value in enumerate(CELLS):
        if index:
            desktop.xdotool("key", "--delay", 30, "Tab")
        desktop.xdotool("type", "--delay", 15, value)
    desktop.xdotool("key", "--delay", 30, "alt+d")
    # The button is clicked a moment after its accelerator, so the copy is repeated until it
    # holds the result.
    seen = []

    def copied():
        desktop.xdotool("key", "ctrl+shift+c")
        seen.append(desktop.clipboard())
        return seen[-1] == DETERMINANT

    try:
        wait_until("the determinant on the clipboard", copied, interval=0.3)
    except E2EFailure:
        raise E2EFailure(f"the clipboard holds {seen[-1] if seen else None!r}, "
                         f"expected {DETERMINANT!r}") from None
    desktop.screenshot("main-window")
    return time.monotonic() - started


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True, help="velquor.exe")
    parser.add_argument("--wine-run", required=True, help="tools/wine-run.sh")
    parser.add_argument("--prefix", required=True, help="the Wine prefix (made on first use)")
    parser.add_argument("--artefacts", required=True)
    parser.add_argument("--name", default="wine-smoke")
    parser.add_argument("--bare", action="store_true",
                        help="only the DLLs beside the .exe, as on a machine it was unpacked on")
    parser.add_argument("--start-only", action="store_true",
                        help="only check that the main window shows and takes the focus")
    args = parser.parse_args()
    try:
        seconds = run(args)
    except E2EFailure as failure:
        print(f"FAIL {args.name}: {failure}", file=sys.stderr)
        return 1
    print(f"PASS {args.name} in {seconds:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
