"""What a person does with the program, each scenario against a fresh start of it.

    /usr/bin/python3 scenarios.py --exe build/velquor --artefacts DIR SCENARIO

Controls are found by the accessible names a screen reader announces; every keystroke and
click is a real X input event. A failing scenario leaves a screenshot in DIR.
"""

import argparse
import math
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness  # noqa: E402
from harness import E2EFailure, wait_until  # noqa: E402

MAIN = "Velquor "
# The windows speak Brazilian Portuguese numbers: a decimal comma. Qt reads the separator
# from these variables even where the C library has no such locale installed.
LOCALE = {"LANG": "pt_BR.UTF-8", "LC_ALL": "pt_BR.UTF-8", "LANGUAGE": "pt_BR"}


def expect(what, actual, wanted):
    if actual != wanted:
        raise E2EFailure(f"{what}: got {actual!r}, expected {wanted!r}")


def expect_soon(p, what, probe, wanted, timeout=harness.DEFAULT_TIMEOUT):
    """Waits until `probe()` gives `wanted`; the failure names the last value seen."""
    seen = []

    def check():
        seen[:] = [probe()]
        return seen[0] == wanted

    try:
        wait_until(what, check, timeout)
    except E2EFailure:
        raise E2EFailure(f"{what}: got {seen[0] if seen else None!r}, expected {wanted!r}") \
            from None


class Main:
    """The main window's controls, by their accessible names."""

    def __init__(self, p):
        self.p = p
        self.window = p.window(MAIN)
        find = p.find
        self.ord1 = find(self.window, "Ordem da matriz", "text")
        self.ord2 = find(self.window, "Ordem da matriz (cópia)", "text")
        self.nume = find(self.window, "Número de matrizes", "text")
        self.dete = find(self.window, "Determinante", "text")
        self.grid = find(self.window, "Matriz", "table")
        self.buttons = {name: find(self.window, name, "push button")
                        for name in ("DetMat", "RandMat", "ProMat", "Limpar", "Salvar",
                                     "Abrir", "Imprimir", "Config", "Sobre...", "Fechar")}

    def fields(self):
        p = self.p
        return (p.text(self.ord1), p.text(self.ord2), p.text(self.nume), p.text(self.dete))

    def enabled(self):
        return {name for name, button in self.buttons.items() if self.p.enabled(button)}

    def cells(self):
        return self.p.cells(self.grid)

    def expect_cells(self, rows, what="the grid"):
        expect_soon(self.p, what, self.cells, rows)

    def type_cells(self, values):
        """Types the values cell after cell, Tab between them, as a person fills the grid."""
        for index, value in enumerate(values):
            if index:
                self.p.key("Tab")
            self.p.type(value)

    def enter_order(self, order):
        p = self.p
        wait_until("the focus in the order field", lambda: p.focused(self.ord1))
        p.type(order)
        p.key("Tab")


def start(desktop, args):
    p = harness.Program(desktop, [args.exe], "velquor", LOCALE)
    main = Main(p)
    # No window manager runs here: the window activates itself when it is shown.
    wait_until("the main window active", lambda: p.active(main.window))
    return p, main


ALL_BUTTONS = {"DetMat", "RandMat", "ProMat", "Limpar", "Salvar", "Abrir", "Imprimir", "Config",
               "Sobre...", "Fechar"}
AT_START = {"Salvar", "Imprimir", "Config", "Sobre...", "Fechar"}


def typical_use(desktop, args):
    """Order 3, nine numbers, determinant, save in slot 2, clear, open slot 2 and load it."""
    p, main = start(desktop, args)
    expect("the main window's role", main.window.getRoleName(), "frame")
    values = p.listen("object:property-change:accessible-value")
    expect("buttons enabled at start", main.enabled(), AT_START)
    main.expect_cells([[""]], "the grid at start")

    main.enter_order("3")
    main.expect_cells([[""] * 3] * 3, "the grid after order 3")
    expect_soon(p, "the order copy", lambda: p.text(main.ord2), "3")
    expect("buttons after order 3", main.enabled(), AT_START | {"DetMat", "RandMat", "Limpar"})
    rows = [["2", "1", "1"], ["4", "3", "3"], ["8", "7", "9"]]
    focus = p.listen("object:state-changed:focused")
    main.type_cells([v for row in rows for v in row])
    # A screen reader names the cell being edited by its row and column.
    wait_until("the focus event of the last cell's editor",
               lambda: any(name == "Linha 3, coluna 3" for _, name in focus))
    # The last cell is still being edited: the button must see what was typed so far.
    p.alt("d")
    expect_soon(p, "the determinant", lambda: p.text(main.dete), "4")
    # A screen reader hears of the result: the field's value changed.
    wait_until("the value-changed event of the determinant",
               lambda: ("object:property-change:accessible-value", "Determinante") in values)
    expect("the determinant as the field's value", main.dete.queryValue().currentValue, 4.0)
    main.expect_cells(rows, "the grid after the determinant")

    p.alt("s")
    save = p.window("Salvar Matriz")
    p.click(p.find(save, "Matriz 2", "check box"))
    p.gone("Salvar Matriz")

    p.alt("l")
    main.expect_cells([[""]], "the grid after the clear")
    expect_soon(p, "the fields after the clear", main.fields, ("", "", "", ""))
    expect("buttons after the clear", main.enabled(), AT_START | {"Abrir"})
    wait_until("the focus back in the order field", lambda: p.focused(main.ord1))

    p.alt("a")
    opened = p.window("Abrir Matriz")
    p.click(p.find(opened, "Matriz 2", "check box"))
    preview = p.find(opened, "Pré-visualização", "table")
    expect_soon(p, "the preview of slot 2", lambda: p.cells(preview),
                [row + [""] for row in rows] + [[""] * 4])
    expect_soon(p, "the preview's determinant",
                lambda: p.text(p.find(opened, "Determinante da matriz selecionada", "text")),
                "4")
    p.click(p.find(opened, "Abrir", "push button"))
    p.gone("Abrir Matriz")

    main.expect_cells(rows, "the grid after loading slot 2")
    expect_soon(p, "the fields after loading", main.fields, ("3", "3", "", "4"))
    expect("buttons after loading", main.enabled(),
           (AT_START | {"Abrir", "DetMat", "Limpar"}))

    p.alt("f")
    expect("exit status after Alt+F", p.close(), 0)


def triangular(desktop, args):
    """With the settings' triangular display ticked, the determinant leaves the eliminated matrix."""
    p, main = start(desktop, args)
    p.alt("c")
    config = p.window("Config")
    tick = p.find(config, "Exibir matriz triangular após cálculo", "check box")
    p.click(tick)
    wait_until("the triangular display ticked", lambda: p.checked(tick))
    p.click(p.find(config, "Fechar", "push button"))
    p.gone("Config")

    main.enter_order("3")
    main.type_cells(["6", "2", "1", "3", "5", "7", "9", "4", "8"])
    p.alt("d")
    expect_soon(p, "the determinant", lambda: p.text(main.dete), "117")
    main.expect_cells([["6", "2", "1"], ["0", "4", "6,5"], ["0", "0", "4,875"]],
                      "the triangular matrix")
    # Once more on the displayed matrix: every multiplier is 0, the determinant the same.
    p.alt("d")
    expect_soon(p, "the determinant of the displayed matrix", lambda: p.text(main.dete), "117")
    p.no_box()


def figures_beside_captions(p, window):
    """The text right of each caption ending in a colon, top to bottom."""
    labels = p.labels(window)
    captions = sorted((a for a in labels if a.name.rstrip().endswith(":")),
                      key=lambda a: p.extents(a)[1])
    figures = []
    for caption in captions:
        x, y, w, h = p.extents(caption)
        beside = [a.name for a in labels
                  if a is not caption and abs(p.extents(a)[1] - y) <= 3 and p.extents(a)[0] > x]
        figures.append(beside[0] if len(beside) == 1 else beside)
    return figures


def experiment(desktop, args):
    """Order 2 and five matrices from a fresh start: the results window shows 5, 4 and 1."""
    p, main = start(desktop, args)
    main.enter_order("2")
    p.click(main.nume)
    wait_until("the focus in the count field", lambda: p.focused(main.nume))
    p.type("5")
    # Leaving the count field for the grid enables the experiment.
    x, y, w, h = p.screen_extents(main.grid)
    desktop.xdotool("mousemove", "--sync", x + 20, y + 10)
    desktop.xdotool("click", 1)
    wait_until("ProMat enabled", lambda: p.enabled(main.buttons["ProMat"]))

    p.alt("p")
    results = p.window("Probabilidade")
    expect_soon(p, "the results window's figures (generated, invertible, not invertible)",
                lambda: figures_beside_captions(p, results), ["5", "4", "1"])
    main.expect_cells([[""]], "the grid after the experiment")

    p.click(p.find(results, "Fechar", "push button"))
    p.gone("Probabilidade")
    expect_soon(p, "the fields after closing the results", main.fields, ("", "", "", ""))
    expect("buttons after closing the results", main.enabled(), AT_START)
    wait_until("the focus in the order field", lambda: p.focused(main.ord1))


def invalid_input(desktop, args):
    """An empty order and a cell that is no number each give their box; the program goes on."""
    p, main = start(desktop, args)
    wait_until("the focus in the order field", lambda: p.focused(main.ord1))
    p.key("Tab")
    p.expect_box("Error", "Favor Informar a ordem da matriz.")
    wait_until("the focus back in the order field", lambda: p.focused(main.ord1))

    main.enter_order("2")
    main.type_cells(["0.5", "1", "2", "3"])
    p.alt("d")
    p.expect_box("Error", "'0.5' is not a valid floating point value.")
    expect("the determinant after the error", p.text(main.dete), "")
    main.expect_cells([["0.5", "1"], ["2", "3"]], "the grid after the error")

    # Mend the cell with the comma and calculate again: 0,5 × 3 − 1 × 2.
    cell = main.grid.queryTable().getAccessibleAt(0, 0)
    p.click(cell)
    p.type("0,5")
    p.key("Return")
    main.expect_cells([["0,5", "1"], ["2", "3"]], "the grid with the mended cell")
    p.alt("d")
    expect_soon(p, "the determinant", lambda: p.text(main.dete), "-0,5")
    p.no_box()


def accelerators(desktop, args):
    """Alt+letter presses the enabled buttons of the main window and no disabled one."""
    p, main = start(desktop, args)
    p.alt("i")
    p.expect_box("Warning", "Desculpe este módulo encontra-se em construção.")

    for letter, title, close in (("o", "Sobre...", "alt+f"), ("c", "Config", "alt+f"),
                                 ("s", "Salvar Matriz", "Escape")):
        # Each window closed hands the activation back to the main window by itself.
        wait_until("the main window active", lambda: p.active(main.window))
        p.alt(letter)
        window = p.window(title)
        wait_until(f"{title!r} active", lambda w=window: w.getState().contains(
            p.atspi.STATE_ACTIVE))
        p.key(close)
        p.gone(title)

    main.enter_order("2")
    main.type_cells(["1", "2", "3", "4"])
    p.alt("d")
    expect_soon(p, "the determinant after Alt+D", lambda: p.text(main.dete), "-2")
    p.alt("l")
    expect_soon(p, "the fields after Alt+L", main.fields, ("", "", "", ""))
    expect("buttons after Alt+L", main.enabled(), AT_START | {"Abrir"})
    p.alt("a")  # enabled by the clear
    p.window("Abrir Matriz")
    p.alt("f")  # the open window's own Fechar
    p.gone("Abrir Matriz")
    p.alt("f")
    expect("exit status after Alt+F", p.close(), 0)


def disabled_accelerators(desktop, args):
    """Alt with the letter of a disabled button does nothing: no command, and no letter typed
    into the field that has the focus."""
    p, main = start(desktop, args)
    wait_until("the focus in the order field", lambda: p.focused(main.ord1))
    for letter in "drpla":
        p.alt(letter)
    # Alt+O behind them: once its window is up, the keys before it and any click they could
    # have set off have all been handled.
    p.alt("o")
    p.window("Sobre...")
    p.no_box()
    p.alt("f")
    p.gone("Sobre...")
    expect("fields after Alt+D, R, P, L and A at start", main.fields(), ("", "", "", ""))
    expect("buttons after Alt+D, R, P, L and A at start", main.enabled(), AT_START)


def without_window_manager(desktop, args):
    """Nothing on this display activates windows. The window activates itself, and the order
    field's exit holds also while the window takes keys without being active."""
    p, main = start(desktop, args)
    wait_until("the focus in the order field", lambda: p.focused(main.ord1))

    # Keys through the pointer root reach the window under the pointer, which is then not
    # the active window: leaving the field with Tab must still size the grid.
    p.x_focus_to_pointer()
    wait_until("the main window no longer active", lambda: not p.active(main.window))
    x, y, w, h = p.screen_extents(main.window)
    desktop.xdotool("mousemove", "--sync", x + w // 2, y + h // 2)
    p.type("3")
    p.key("Tab")
    main.expect_cells([[""] * 3] * 3, "the grid after order 3 and Tab in an inactive window")
    expect_soon(p, "the order copy", lambda: p.text(main.ord2), "3")
    expect("buttons after order 3", main.enabled(), AT_START | {"DetMat", "RandMat", "Limpar"})

    # A click activates the window again; a modal window closed gives the activation back.
    p.click(main.grid.queryTable().getAccessibleAt(0, 0))
    wait_until("the main window active after the click", lambda: p.active(main.window))
    p.alt("s")
    p.window("Salvar Matriz")
    p.key("Escape")
    p.gone("Salvar Matriz")
    expect("the main window active after the save window closed", p.active(main.window), True)
    p.alt("f")
    expect("exit status after Alt+F", p.close(), 0)


def clipboard(desktop, args):
    """A block copied in a spreadsheet comes in through the X clipboard and sets the order;
    the determinant goes back out whole, though its field shows only its beginning."""
    p, main = start(desktop, args)
    main.enter_order("1")
    main.expect_cells([[""]], "the grid after order 1")
    desktop.set_clipboard("3\t1\r\n1\t2\r\n")
    p.key("ctrl+v")
    main.expect_cells([["3", "1"], ["1", "2"]], "the grid after the paste")
    expect_soon(p, "the order after the paste", lambda: (p.text(main.ord1), p.text(main.ord2)),
                ("2", "2"))

    p.alt("d")
    expect_soon(p, "the determinant", lambda: p.text(main.dete), "5,00000000000001")
    p.key("ctrl+shift+c")
    expect_soon(p, "the clipboard after Ctrl+Shift+C", desktop.clipboard, "5,00000000000001")

    # The field is disabled, yet the pointer reaches it: the hint and the whole text on hover,
    # and its own menu on a right-click.
    x, y, w, h = p.screen_extents(main.dete)
    desktop.xdotool("mousemove", "--sync", x + w // 2, y + h // 2)
    wait_until("the determinant's tooltip", lambda: any(
        t.getRoleName() == "tool tip"
        and t.name == "Determinante da matriz informada\n5,00000000000001\n"
                      "F3: passos da eliminação\nValor exato: 5\nDígitos corretos: 14 de 15: 5,00000000000001 ≈ 5,0000000000000 com 14 dígitos, como o valor exato." for t in p.app))
    desktop.set_clipboard("outro")
    before = p.x_windows()
    desktop.xdotool("click", 3)
    wait_until("the field's menu", lambda: len(p.x_windows() - before) > 0)
    p.key("Down", "Return")  # its one item, Copiar
    expect_soon(p, "the clipboard after Copiar", desktop.clipboard, "5,00000000000001")
    p.no_box()


def reading_order(p, root):
    """The controls under `root` in the order a screen reader walks them (a table is one)."""
    found = []
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        if child is None:
            continue
        if child.childCount and child.getRoleName() != "table":
            found += reading_order(p, child)
        else:
            found.append(child)
    return found


def screen_order(p, controls):
    """The same controls row by row from the top, each row from the left."""
    rest = sorted(controls, key=lambda a: p.extents(a)[1])
    rows = []
    while rest:
        x, y, w, h = p.extents(rest[0])
        row = [a for a in rest if p.extents(a)[1] < y + h]
        rest = [a for a in rest if a not in row]
        rows += sorted(row, key=lambda a: p.extents(a)[0])
    return rows


def keyboard_and_screen_reader(desktop, args):
    """Every field by keyboard, what a screen reader is told of the grid and the fields, and
    Ctrl+Z after a clear."""
    p, main = start(desktop, args)
    # An empty determinant is not a number, rather than a value of 0.
    expect("the empty determinant field's value is not a number",
           math.isnan(main.dete.queryValue().currentValue), True)
    walked = reading_order(p, main.window)
    expect("the controls in the tree's order", [a.name for a in walked],
           [a.name for a in screen_order(p, walked)])

    main.enter_order("2")
    main.type_cells(["1", "2", "3"])
    table = main.grid.queryTable()
    empty = table.getAccessibleAt(1, 1)
    expect("the empty cell's name", empty.name, "Linha 2, coluna 2")
    index = empty.getIndexInParent()
    expect("the empty cell's row and column",
           (table.getRowAtIndex(index), table.getColumnAtIndex(index)), (1, 1))

    def focused_cells():
        return [(r, c) for r in range(table.nRows) for c in range(table.nColumns)
                if p.focused(table.getAccessibleAt(r, c))]

    # Ctrl+Tab leaves the grid for the count field, which Tab never reaches.
    p.key("ctrl+Tab")
    wait_until("the focus in the count field", lambda: p.focused(main.nume))
    expect_soon(p, "the cells focused while the count field has the focus", focused_cells, [])
    main.expect_cells([["1", "2"], ["3", ""]], "the grid after Ctrl+Tab")
    p.key("ctrl+shift+Tab")
    wait_until("the focus back in the grid, in the cell it left",
               lambda: focused_cells() == [(1, 0)])
    p.alt("n")
    wait_until("the focus in the count field after Alt+N", lambda: p.focused(main.nume))
    p.key("ctrl+Tab")
    wait_until("the focus in the order field", lambda: p.focused(main.ord1))
    expect_soon(p, "the cells focused while the order field has the focus", focused_cells, [])
    # Enter leaves the order field as Tab does.
    p.key("Return")
    wait_until("the focus in the grid after Enter", lambda: focused_cells() == [(1, 0)])

    # One click of Limpar is taken back by Ctrl+Z, from the order field it leaves the focus in.
    p.alt("l")
    main.expect_cells([[""]], "the grid after Limpar")
    wait_until("the focus in the order field after Limpar", lambda: p.focused(main.ord1))
    p.key("ctrl+z")
    main.expect_cells([["1", "2"], ["3", ""]], "the grid after Ctrl+Z")
    expect_soon(p, "the order fields after Ctrl+Z", lambda: (p.text(main.ord1), p.text(main.ord2)),
                ("2", "2"))
    p.key("ctrl+y")
    main.expect_cells([[""]], "the grid after Ctrl+Y")
    p.no_box()


def steps(desktop, args):
    """F3 opens the elimination's steps; a screen reader reads them, Alt+T copies them as text,
    Escape closes the window, and the main window is as it was."""
    p, main = start(desktop, args)
    main.enter_order("3")
    main.type_cells(["6", "2", "1", "3", "5", "7", "9", "4", "8"])
    p.alt("d")
    expect_soon(p, "the determinant", lambda: p.text(main.dete), "117")
    p.key("F3")
    window = p.window("Passos da Eliminação")
    view = p.find(window, "Passos da eliminação")
    wait_until("the steps read out", lambda: "24 · 4,875 = 117" in p.text(view))
    text = p.text(view)
    for part in ("Etapa 1: pivô a11 = 6", "L3 ← L3 − 1,5·L1", "det = 117",
                 "o determinante vale 117"):
        if part not in text:
            raise E2EFailure(f"the steps lack {part!r}: {text!r}")
    desktop.screenshot("steps-window")
    desktop.set_clipboard("outro")
    p.alt("t")
    wait_until("the steps on the clipboard", lambda: "L₃ ← L₃ − 1,5·L₁" in desktop.clipboard())
    p.key("Escape")
    p.gone("Passos da Eliminação")
    expect("the fields after the steps", main.fields(), ("3", "3", "", "117"))
    main.expect_cells([["6", "2", "1"], ["3", "5", "7"], ["9", "4", "8"]], "the grid after the steps")
    p.no_box()


def help_window(desktop, args):
    """F1 opens the help at the page of the field that has the focus, and a field left for it
    runs no exit; F1 in a modal window shows it there, taking keys, at that window's page;
    Escape closes it and the main window is as it was."""
    p, main = start(desktop, args)
    p.key("F1")
    window = p.window("Ajuda do Velquor")
    page = p.find(window, "Página da ajuda")
    wait_until("the order field's part of the main window's page", lambda: "Ordem:" in p.text(page))
    desktop.screenshot("help-main-window")
    p.no_box()  # the empty order field was not left
    p.key("Escape")
    p.gone("Ajuda do Velquor")
    p.alt("o")
    p.window("Sobre...")
    p.key("F1")
    window = p.window("Ajuda do Velquor")
    page = p.find(window, "Página da ajuda")
    wait_until("the about window's page", lambda: "Equipe Velquor" in p.text(page))
    search = p.find(window, "Buscar")
    wait_until("the help active", lambda: p.active(window))
    p.type("ajuda")
    expect_soon(p, "the search field, typed into above the modal window", lambda: p.text(search), "ajuda")
    p.key("Escape")
    wait_until("the help closed", lambda: all(w.name != "Ajuda do Velquor" for w in p.windows()))
    expect("the fields after the help", main.fields(), ("", "", "", ""))
    p.no_box()


SCENARIOS = {f.__name__: f for f in (typical_use, triangular, experiment, invalid_input,
                                      accelerators, disabled_accelerators,
                                      without_window_manager, clipboard, steps,
                                      keyboard_and_screen_reader, help_window)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--artefacts", required=True)
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()
    started = time.monotonic()
    try:
        with harness.Desktop(args.scenario, args.artefacts) as desktop:
            SCENARIOS[args.scenario](desktop, args)
    except E2EFailure as failure:
        print(f"FAIL {args.scenario}: {failure}", file=sys.stderr)
        return 1
    print(f"PASS {args.scenario} ({time.monotonic() - started:.1f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
