"""The installer under Wine, from a fresh prefix to an uninstalled one, in two steps:
    installer.py install --setup velquor-<version>-setup.exe --prefix PREFIX --version V
                         --publisher P --wine-run tools/wine-run.sh
        makes the prefix, notes its files and registry keys, installs silently and finds the
        program's folder, its Start menu entry and the uninstall entry Windows lists under
        installed apps: name, version, publisher, icon, size and the uninstaller's path;
    installer.py uninstall --prefix PREFIX --wine-run tools/wine-run.sh
        runs the uninstaller the entry names, silently, and finds every file, Start menu entry
        and registry key the installer made gone again, and nothing else left behind.
The registry is read from the prefix's own files (system.reg for HKLM, user.reg for HKCU), which
Wine writes when the prefix's last program has ended.
"""

import argparse
import json
import os
import re
import subprocess
import sys

UNINSTALL = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Velquor"
INSTALLED = os.path.join("drive_c", "Program Files", "Velquor")
# What Wine and a silent uninstaller leave in any prefix, whichever program ran: temporary files
# (the uninstaller runs from a copy there, removed at the next start of Windows) and Wine's own
# bookkeeping of programs it has started and windows it has shown.
TEMPORARY = re.compile(r"(^|/)(Temp|temp)/", re.I)
WINE_KEYS = re.compile(r"^HK(CU|LM)\\Software\\(Wine|Microsoft\\Windows\\CurrentVersion\\Explorer|"
                       r"Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags)\b", re.I)
TIMEOUT = 300


class Failure(Exception):
    pass


def unescape(text):
    """A string of a Wine registry file as the program wrote it."""
    def one(match):
        escape = match.group(1)
        if escape.startswith("x"):
            return chr(int(escape[1:], 16))
        return {"n": "\n", "r": "\r", "t": "\t", "0": "\0"}.get(escape, escape)
    return re.sub(r'\\(x[0-9a-fA-F]{1,4}|.)', one, text)


def read_registry(prefix):
    """{HKLM\\key or HKCU\\key: {value name: value}} of the prefix's registry files."""
    keys = {}
    for root, name in (("HKLM", "system.reg"), ("HKCU", "user.reg")):
        path = os.path.join(prefix, name)
        if not os.path.exists(path):
            continue
        values = None
        with open(path, encoding="utf-8", errors="replace") as file:
            for line in file:
                line = line.rstrip("\n")
                header = re.match(r"^\[(.*)\]( \d+)?$", line)
                if header:
                    values = keys.setdefault(root + "\\" + header.group(1).replace("\\\\", "\\"), {})
                    continue
                entry = re.match(r'^("((?:[^"\\]|\\.)*)"|@)=(.*)$', line)
                if values is None or not entry:
                    continue
                value_name = "" if entry.group(1) == "@" else unescape(entry.group(2))
                raw = entry.group(3)
                if raw.startswith('"') and raw.endswith('"'):
                    value = unescape(raw[1:-1])
                elif raw.startswith("dword:"):
                    value = int(raw[6:], 16)
                else:
                    value = raw
                values[value_name] = value
    return keys


def files_of(prefix):
    """Every file and folder under the prefix's drive C:, as paths relative to the prefix."""
    found = set()
    for folder, subfolders, files in os.walk(os.path.join(prefix, "drive_c")):
        for name in subfolders + files:
            found.add(os.path.relpath(os.path.join(folder, name), prefix))
    return found


def unix_path(prefix, windows_path):
    """The Unix path of a C:\\ path in the prefix, the quotes around it dropped."""
    path = windows_path.strip('"')
    if not re.match(r"^[Cc]:\\", path):
        raise Failure(f"{windows_path} is not on drive C:")
    return os.path.join(prefix, "drive_c", *path[3:].split("\\"))


def wine(args, command):
    """COMMAND under Wine in the prefix, with only what the installed program carries, then a
    wait until every program of the prefix has ended (the uninstaller runs on from a copy)."""
    env = dict(os.environ, VELQUOR_WINEPREFIX=args.prefix, VELQUOR_WINE_BARE="1")
    subprocess.run([args.wine_run] + command, env=env, check=True, timeout=TIMEOUT,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=dict(os.environ, WINEPREFIX=args.prefix), check=True,
                   timeout=TIMEOUT)


def start_menu_entries(prefix):
    return {path for path in files_of(prefix)
            if re.search(r"Start Menu/Programs/Velquor(/|$)", path)}


def folder_size_kib(folder):
    total = 0
    for parent, _, files in os.walk(folder):
        total += sum(os.path.getsize(os.path.join(parent, name)) for name in files)
    return total // 1024


def install(args):
    subprocess.run([args.wine_run], env=dict(os.environ, VELQUOR_WINEPREFIX=args.prefix),
                   check=True, timeout=TIMEOUT)
    with open(os.path.join(args.prefix, "before-install.json"), "w") as file:
        json.dump({"files": sorted(files_of(args.prefix)),
                   "keys": sorted(read_registry(args.prefix))}, file)
    wine(args, [args.setup, "/S"])

    problems = []
    folder = os.path.join(args.prefix, INSTALLED)
    for name in ("velquor.exe", "Uninstall.exe", "LEIA-ME.txt"):
        if not os.path.isfile(os.path.join(folder, name)):
            problems.append(f"no {name} in {folder}")
    if not any(path.endswith("/Velquor.lnk") for path in start_menu_entries(args.prefix)):
        problems.append("no Start menu entry Velquor")
    registry = read_registry(args.prefix)
    # For every user of the machine: under HKLM, none under HKCU.
    entry = registry.get("HKLM\\" + UNINSTALL)
    if "HKCU\\" + UNINSTALL in registry:
        problems.append("an uninstall entry under HKCU")
    if entry is None:
        raise Failure(f"no uninstall entry HKLM\\{UNINSTALL}; " + "; ".join(problems))
    expected = {"DisplayName": "Velquor", "DisplayVersion": args.version, "Publisher": args.publisher}
    for name, value in expected.items():
        if entry.get(name) != value:
            problems.append(f"{name} is {entry.get(name)!r}, not {value!r}")
    for name in ("DisplayIcon", "UninstallString"):
        if name not in entry:
            problems.append(f"the entry has no {name}")
        elif not os.path.isfile(unix_path(args.prefix, entry[name].split(",")[0])):
            problems.append(f"{name} {entry[name]!r} names no file")
    if entry.get("DisplayIcon", "").strip('"').split(",")[0].lower() != "c:\\program files\\velquor\\velquor.exe":
        problems.append(f"DisplayIcon {entry.get('DisplayIcon')!r} is not the program")
    size = entry.get("EstimatedSize")
    actual = folder_size_kib(folder)
    # The installer counts what it unpacks; the uninstaller it writes comes on top.
    if not isinstance(size, int) or not 0.8 * actual <= size <= actual:
        problems.append(f"EstimatedSize {size!r} KiB for a folder of {actual} KiB")
    if problems:
        raise Failure("; ".join(problems))
    print(f"installed: {folder}, uninstall entry HKLM\\{UNINSTALL}: "
          + ", ".join(f"{name}={entry[name]!r}" for name in sorted(entry)))


def uninstall(args):
    registry = read_registry(args.prefix)
    entry = registry.get("HKLM\\" + UNINSTALL)
    if entry is None:
        raise Failure("no uninstall entry to run")
    with open(os.path.join(args.prefix, "before-install.json")) as file:
        before = json.load(file)
    wine(args, [unix_path(args.prefix, entry["UninstallString"]), "/S"])

    problems = []
    left = sorted(path for path in files_of(args.prefix) - set(before["files"])
                  if not TEMPORARY.search(path))
    if left:
        problems.append("files left: " + ", ".join(left))
    registry = read_registry(args.prefix)
    keys_left = sorted(key for key in set(registry) - set(before["keys"]) if not WINE_KEYS.match(key))
    if keys_left:
        problems.append("registry keys left: " + ", ".join(keys_left))
    mentions = sorted(key for key, values in registry.items()
                      if "velquor" in (key + json.dumps(values, ensure_ascii=False)).lower()
                      and not WINE_KEYS.match(key))
    if mentions:
        problems.append("registry keys that still name Velquor: " + ", ".join(mentions))
    if problems:
        raise Failure("; ".join(problems))
    print("uninstalled: no file, Start menu entry or registry key of the installer left")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("step", choices=["install", "uninstall"])
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--wine-run", required=True)
    parser.add_argument("--setup")
    parser.add_argument("--version")
    parser.add_argument("--publisher")
    args = parser.parse_args()
    try:
        if args.step == "install":
            install(args)
        else:
            uninstall(args)
    except (Failure, subprocess.SubprocessError) as failure:
        print(f"installer {args.step}: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
