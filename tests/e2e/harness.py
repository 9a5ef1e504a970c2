"""Runs the real program on a private X server and drives it as a person would.

Each session owns an Xvfb display, a D-Bus session bus (which starts the accessibility bus on
demand) and the program itself. Input goes in through xdotool as real X events; what the
windows show comes back out through AT-SPI, found by the accessible names a screen reader
would use. Every wait is bounded, and everything started is ended again, also on failure.
"""

import contextlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

DEFAULT_TIMEOUT = 10.0


class E2EFailure(AssertionError):
    pass


def _deliver_events():
    """Hands pyatspi the events it has received: it has no thread of its own."""
    glib = sys.modules.get("gi.repository.GLib")
    if glib is not None:
        context = glib.MainContext.default()
        while context.pending():
            context.iteration(False)


def wait_until(what, probe, timeout=DEFAULT_TIMEOUT, interval=0.05):
    """Polls `probe` until it returns something truthy; fails with `what` after `timeout`."""
    end = time.monotonic() + timeout
    last_error = None
    while True:
        _deliver_events()
        try:
            value = probe()
            if value:
                return value
        except Exception as error:  # the tree changes under us while windows open and close
            last_error = error
        if time.monotonic() >= end:
            detail = f" (last error: {last_error})" if last_error else ""
            raise E2EFailure(f"timed out after {timeout:.0f} s waiting for {what}{detail}")
        time.sleep(interval)


def _start_xvfb(size):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size}x24", "-nolisten", "tcp",
         "-noreset", "+extension", "RANDR"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True)
    os.close(write_end)
    number = b""
    end = time.monotonic() + DEFAULT_TIMEOUT
    with os.fdopen(read_end, "rb") as pipe:
        while not number.endswith(b"\n") and time.monotonic() < end:
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        _stop(xvfb)
        raise E2EFailure("Xvfb did not report a display number")
    return xvfb, ":" + number.decode().strip()


def _start_session_bus(env):
    bus = subprocess.Popen(
        ["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=env,
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, start_new_session=True)
    address = bus.stdout.readline().decode().strip()
    if not address:
        _stop(bus)
        raise E2EFailure("dbus-daemon did not report its address")
    return bus, address


def _stop(process, grace=3.0):
    if process is None or process.poll() is not None:
        return
    with contextlib.suppress(ProcessLookupError):
        os.killpg(process.pid, signal.SIGTERM)
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        with contextlib.suppress(ProcessLookupError):
            os.killpg(process.pid, signal.SIGKILL)
        process.wait(grace)


class Desktop:
    """An X server with a session bus; `start()` runs a program on it."""

    def __init__(self, name, artefacts, size="1024x768"):
        self.name = name
        self.artefacts = artefacts
        self.size = size
        self.processes = []
        self.runtime = tempfile.mkdtemp(prefix="velquor-e2e-")
        os.chmod(self.runtime, 0o700)

    def __enter__(self):
        try:
            xvfb, self.display = _start_xvfb(self.size)
            self.processes.append(xvfb)
            self.env = dict(os.environ)
            for key in ("WAYLAND_DISPLAY", "SESSION_MANAGER", "AT_SPI_BUS_ADDRESS"):
                self.env.pop(key, None)
            self.env.update(DISPLAY=self.display, XDG_RUNTIME_DIR=self.runtime,
                            HOME=self.runtime, NO_AT_BRIDGE="0")
            bus, address = _start_session_bus(self.env)
            self.processes.append(bus)
            self.env["DBUS_SESSION_BUS_ADDRESS"] = address
            # pyatspi finds the accessibility bus through the session bus named here.
            os.environ.update(DISPLAY=self.display, DBUS_SESSION_BUS_ADDRESS=address,
                              XDG_RUNTIME_DIR=self.runtime)
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, kind, value, trace):
        if kind is not None and not issubclass(kind, KeyboardInterrupt):
            path = self.screenshot("failure")
            print(f"screenshot of the failure: {path}", file=sys.stderr)
            for process in self.processes:
                if hasattr(process, "log_path"):
                    print(f"the program's output: {process.log_path}", file=sys.stderr)
        self.close()
        return False

    def close(self):
        for process in reversed(self.processes):
            _stop(process)
        self.processes.clear()
        # The bus launches the accessibility bus and registry in their own sessions; they
        # end when their bus goes, but do not wait for them here.
        shutil.rmtree(self.runtime, ignore_errors=True)

    def start(self, command, extra_env=None):
        env = dict(self.env)
        env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   QT_ACCESSIBILITY="1")
        env.update(extra_env or {})
        # The program's own output goes to a file: a pipe nobody reads could fill and stall it.
        os.makedirs(self.artefacts, exist_ok=True)
        log_path = os.path.join(self.artefacts, f"{self.name}-{len(self.processes)}.log")
        with open(log_path, "wb") as log:
            process = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT,
                                       start_new_session=True)
        process.log_path = log_path
        self.processes.append(process)
        return process

    def screenshot(self, label):
        os.makedirs(self.artefacts, exist_ok=True)
        path = os.path.join(self.artefacts, f"{self.name}-{label}.png")
        with contextlib.suppress(Exception):
            subprocess.run(["import", "-display", self.display, "-window", "root", path],
                           timeout=DEFAULT_TIMEOUT, check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        return path

    def set_clipboard(self, text):
        """Puts text on the X clipboard from outside the program, as another application
        would: xclip owns the selection until someone else takes it."""
        owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"], env=self.env,
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, start_new_session=True)
        owner.stdin.write(text.encode())
        owner.stdin.close()
        self.processes.append(owner)
        wait_until("the clipboard to hold the text", lambda: self.clipboard() == text)

    def clipboard(self):
        """The X clipboard's text as another application reads it."""
        result = subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=self.env,
                                capture_output=True, timeout=DEFAULT_TIMEOUT)
        return result.stdout.decode() if result.returncode == 0 else None

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True,
                       timeout=DEFAULT_TIMEOUT, stdout=subprocess.DEVNULL)


def import_atspi():
    """pyatspi reads the bus address when it is imported, so import it once the bus exists."""
    import pyatspi  # noqa: PLC0415

    return pyatspi


class Program:
    """The program under test on a Desktop, seen through AT-SPI and driven through xdotool."""

    def __init__(self, desktop, command, app_name, extra_env=None, scale=1):
        self.desktop = desktop
        # Qt 6.4 reports AT-SPI extents in its device-independent pixels; X input and
        # screenshots are in device pixels, `scale` times as many.
        self.scale = scale
        self.process = desktop.start(command, extra_env)
        self.atspi = import_atspi()
        self.app_name = app_name
        self.app = wait_until(f"the application {app_name} on the accessibility bus",
                              self._find_app)

    def _find_app(self):
        if self.process.poll() is not None:
            with open(self.process.log_path, "rb") as log:
                output = log.read().decode(errors="replace")
            raise E2EFailure(f"the program ended with {self.process.returncode}: {output}")
        for app in self.atspi.Registry.getDesktop(0):
            if app is not None and app.name == self.app_name:
                return app
        return None

    # --- finding things ---------------------------------------------------------------

    def windows(self):
        return [w for w in self.app if w is not None and self.showing(w)]

    def window(self, title, timeout=DEFAULT_TIMEOUT):
        """The showing top-level window with this title."""
        return wait_until(f"the window {title!r}",
                          lambda: next((w for w in self.windows() if w.name == title), None),
                          timeout)

    def gone(self, title, timeout=DEFAULT_TIMEOUT):
        """Waits for the window to close and for the activation to come back to a window
        of the program. Nothing gives it back here: with no window manager on the display,
        the program itself must."""
        wait_until(f"the window {title!r} to close",
                   lambda: all(w.name != title for w in self.windows()), timeout)
        if self.windows():
            wait_until(f"the activation back in the program after {title!r} closed",
                       lambda: any(self.active(w) for w in self.windows()), timeout)

    def find(self, root, name, role=None):
        """The first descendant of `root` with this accessible name (and role name)."""
        def matches(acc):
            return acc is not None and acc.name == name and (
                role is None or acc.getRoleName() == role)

        def probe():
            return self.atspi.findDescendant(root, matches, breadth_first=True)

        return wait_until(f"{role or 'a control'} named {name!r} in {root.name!r}", probe)

    def listen(self, kind):
        """The program's AT-SPI events of this kind from now on, as (type, source name) pairs,
        filled in while wait_until polls."""
        seen = []
        self.atspi.Registry.registerEventListener(
            lambda event: seen.append((event.type, event.source.name)), kind)
        return seen

    # --- reading -----------------------------------------------------------------------

    def states(self, acc):
        return acc.getState()

    def showing(self, acc):
        return acc.getState().contains(self.atspi.STATE_SHOWING)

    def enabled(self, acc):
        return acc.getState().contains(self.atspi.STATE_SENSITIVE)

    def active(self, acc):
        return acc.getState().contains(self.atspi.STATE_ACTIVE)

    def focused(self, acc):
        return acc.getState().contains(self.atspi.STATE_FOCUSED)

    def checked(self, acc):
        return acc.getState().contains(self.atspi.STATE_CHECKED)

    def text(self, acc):
        return acc.queryText().getText(0, -1)

    def cells(self, table):
        """The visible cells of a grid, as rows of texts."""
        grid = table.queryTable()
        return [[self.cell_text(grid.getAccessibleAt(r, c)) for c in range(grid.nColumns)]
                for r in range(grid.nRows)]

    def cell_text(self, cell):
        """A cell's text: an empty cell is named by its place, which its description gives."""
        return "" if cell.name == cell.description else cell.name

    def extents(self, acc):
        """Place and size in the program's own (device-independent) pixels."""
        box = acc.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    def screen_extents(self, acc):
        """Place and size in the X screen's pixels."""
        return tuple(round(v * self.scale) for v in self.extents(acc))

    # --- acting ------------------------------------------------------------------------

    def x_focus_to_pointer(self):
        """Gives the X input focus back to the pointer root (window 1 to X), as a bare X server
        has it before any window takes it: keys reach the window under the pointer, which is
        not active."""
        self.desktop.xdotool("windowfocus", 1)

    def x_windows(self):
        """The program's X windows that are mapped now; popups too, which AT-SPI leaves out."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(self.process.pid)], env=self.desktop.env, text=True,
                               capture_output=True, timeout=DEFAULT_TIMEOUT)
        return set(found.stdout.split())

    def click(self, acc):
        x, y, w, h = self.screen_extents(acc)
        self.desktop.xdotool("mousemove", "--sync", x + w // 2, y + h // 2)
        self.desktop.xdotool("click", 1)

    def type(self, text):
        self.desktop.xdotool("type", "--delay", 15, text)

    def key(self, *keys):
        self.desktop.xdotool("key", "--delay", 30, *keys)

    def alt(self, letter):
        # Qt clicks an accelerated button about 100 ms after the key.
        self.key(f"alt+{letter}")

    def expect_box(self, title, text, timeout=DEFAULT_TIMEOUT):
        """A message box with this title and text opens; answer it with its OK button."""
        box = self.window(title, timeout)
        labels = wait_until(
            f"the text of the box {title!r}",
            lambda: [a.name for a in self.labels(box)])
        if text not in labels:
            raise E2EFailure(f"box {title!r} shows {labels}, expected {text!r}")
        buttons = self._all(box, lambda a: a.getRoleName() == "push button")
        if [b.name for b in buttons] != ["OK"]:
            raise E2EFailure(f"box {title!r} has the buttons {[b.name for b in buttons]}")
        self.click(buttons[0])
        self.gone(title)

    def no_box(self):
        boxes = [w.name for w in self.windows() if w.getRoleName() == "alert"]
        if boxes:
            raise E2EFailure(f"unexpected message boxes: {boxes}")

    def labels(self, root):
        return self._all(root, lambda a: a.getRoleName() == "label" and a.name)

    def _all(self, root, predicate):
        return self.atspi.findAllDescendants(root, lambda a: a is not None and predicate(a))

    def close(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise E2EFailure("the program did not end") from None
