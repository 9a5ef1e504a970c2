"""velquor.exe's Windows resources read back from the file itself, as Explorer reads them: the
first icon group (the program's icon) holds the application icon at 16, 24, 32, 48 and 256 pixels,
the same images as the .ico the build made, and the version information names the product, the
project's version, description, publisher and copyright line (the last two as the package's
copyright file has them).
    resources.py --exe velquor.exe --ico velquor.ico --version 1.0.0 --description TEXT
                 --copyright-file packaging/copyright
"""

import argparse
import re
import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16
ICON_SIZES = [16, 24, 32, 48, 256]


class Failure(Exception):
    pass


def u16(data, pos):
    return struct.unpack_from("<H", data, pos)[0]


def u32(data, pos):
    return struct.unpack_from("<I", data, pos)[0]


def resources(data):
    """{type: {id: bytes}} of the PE file's resource tree (the first language of each)."""
    if data[:2] != b"MZ":
        raise Failure("not an executable")
    pe = u32(data, 0x3C)
    if data[pe:pe + 4] != b"PE\0\0":
        raise Failure("no PE header")
    sections, optional_size = u16(data, pe + 6), u16(data, pe + 20)
    optional = pe + 24
    if u16(data, optional) != 0x20B:
        raise Failure("not a 64-bit executable")
    rsrc_rva = u32(data, optional + 112 + 2 * 8)
    table = optional + optional_size
    spans = []
    for i in range(sections):
        entry = table + 40 * i
        size, rva, raw_size, raw = struct.unpack_from("<IIII", data, entry + 8)
        spans.append((rva, max(size, raw_size), raw))

    def offset(rva):
        for start, size, raw in spans:
            if start <= rva < start + size:
                return raw + rva - start
        raise Failure(f"address {rva:#x} lies in no section")

    base = offset(rsrc_rva)

    def directory(pos):
        named, ids = u16(data, base + pos + 12), u16(data, base + pos + 14)
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", data, base + pos + 16 + 8 * i)
            yield name, target

    def first_leaf(target):
        while target & 0x80000000:
            target = next(directory(target & 0x7FFFFFFF))[1]
        rva, size = struct.unpack_from("<II", data, base + target)
        return data[offset(rva):offset(rva) + size]

    tree = {}
    for kind, kind_target in directory(0):
        if kind_target & 0x80000000:
            tree[kind] = {name: first_leaf(target)
                          for name, target in directory(kind_target & 0x7FFFFFFF)}
    return tree


def icon_group(tree):
    """The images of the first icon group, by size, as (width, bytes)."""
    groups = tree.get(RT_GROUP_ICON)
    if not groups:
        raise Failure("no icon group")
    group = groups[min(groups)]
    count = u16(group, 4)
    images = []
    for i in range(count):
        width, _, _, _, _, _, _, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        body = tree.get(RT_ICON, {}).get(icon_id)
        if body is None:
            raise Failure(f"icon group names icon {icon_id}, which is missing")
        images.append((width or 256, body))
    return sorted(images)


def ico_images(path):
    with open(path, "rb") as file:
        data = file.read()
    images = []
    for i in range(u16(data, 4)):
        width, _, _, _, _, _, size, pos = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        images.append((width or 256, data[pos:pos + size]))
    return sorted(images)


def version_block(data, pos=0):
    """(key, value bytes, text flag, children) of the VS_VERSIONINFO block at POS."""
    length, value_length, text = struct.unpack_from("<HHH", data, pos)
    end = pos + length
    key_end = pos + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[pos + 6:key_end].decode("utf-16-le")
    value_pos = (key_end + 2 + 3) & ~3
    value_bytes = value_length * 2 if text else value_length
    value = data[value_pos:value_pos + value_bytes]
    children, child = [], (value_pos + value_bytes + 3) & ~3
    while child < end:
        children.append(version_block(data, child))
        child = (child + u16(data, child) + 3) & ~3
    return key, value, text, children


def version_info(tree):
    """The fixed file and product versions and the strings of every string table."""
    versions = tree.get(RT_VERSION)
    if not versions:
        raise Failure("no version information")
    key, fixed, _, children = version_block(versions[min(versions)])
    if key != "VS_VERSION_INFO" or u32(fixed, 0) != 0xFEEF04BD:
        raise Failure("the version information has no fixed part")
    ms, ls, pms, pls = struct.unpack_from("<IIII", fixed, 8)
    numbers = lambda high, low: (high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF)  # noqa: E731
    strings, translations = {}, []
    for name, value, _, tables in children:
        if name == "StringFileInfo":
            for language, _, _, entries in tables:
                for entry, text, _, _ in entries:
                    strings[(language.lower(), entry)] = text.decode("utf-16-le").rstrip("\0")
        elif name == "VarFileInfo":
            for _, value, _, _ in tables:
                translations += [struct.unpack_from("<HH", value, i) for i in range(0, len(value), 4)]
    return numbers(ms, ls), numbers(pms, pls), strings, translations


def metadata(copyright_file):
    """The publisher and copyright line the Debian copyright file gives for the program."""
    with open(copyright_file, encoding="utf-8") as file:
        text = file.read()
    contact = re.search(r"^Upstream-Contact: (.*?) <", text, re.M)
    holder = re.search(r"^Copyright: (.*)$", text, re.M)
    if not contact or not holder:
        raise Failure(f"{copyright_file} names no contact or copyright")
    return contact.group(1), "© " + holder.group(1)


def check(args):
    with open(args.exe, "rb") as file:
        tree = resources(file.read())
    problems = []

    images = icon_group(tree)
    if [size for size, _ in images] != ICON_SIZES:
        problems.append(f"icon sizes {[size for size, _ in images]}, not {ICON_SIZES}")
    if images != ico_images(args.ico):
        problems.append(f"the icon's images are not those of {args.ico}")
    if images and not images[-1][1].startswith(b"\x89PNG"):
        problems.append("the 256-pixel icon is not a PNG")

    file_version, product_version, strings, translations = version_info(tree)
    numbers = tuple(int(n) for n in args.version.split(".")) + (0,) * (4 - len(args.version.split(".")))
    for name, got in (("file", file_version), ("product", product_version)):
        if got != numbers:
            problems.append(f"fixed {name} version {got}, not {numbers}")
    publisher, copyright_line = metadata(args.copyright_file)
    expected = {
        "ProductName": "Velquor",
        "ProductVersion": args.version,
        "FileVersion": args.version,
        "CompanyName": publisher,
        "FileDescription": args.description,
        "LegalCopyright": copyright_line,
        "OriginalFilename": "velquor.exe",
    }
    # Brazilian Portuguese (0x0416) in UTF-16 (1200), named the same in the translation list.
    table = "041604b0"
    if (0x0416, 1200) not in translations:
        problems.append(f"translations {translations} lack Brazilian Portuguese in UTF-16")
    for name, value in expected.items():
        got = strings.get((table, name))
        if got != value:
            problems.append(f"{name}: {got!r}, not {value!r}")
    if problems:
        raise Failure("; ".join(problems))
    print(f"{args.exe}: icon {ICON_SIZES}, version {args.version}, {publisher}, {copyright_line}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--ico", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--description", required=True)
    parser.add_argument("--copyright-file", required=True)
    args = parser.parse_args()
    try:
        check(args)
    except Failure as failure:
        print(f"{args.exe}: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
