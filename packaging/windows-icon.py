"""Packs square PNG renderings of the application icon into one Windows .ico file:
    windows-icon.py OUTPUT.ico SIZE-1.png SIZE-2.png ...
The 256-pixel picture goes in as PNG, as Windows takes it; the smaller ones as 32-bit bitmaps with
their alpha, which every part of Windows draws. The PNGs are 8-bit RGBA, as rsvg-convert writes them.
"""

import struct
import sys
import zlib


def read_png(path):
    """Width, height and the rows of RGBA bytes, top row first, of an 8-bit RGBA PNG."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        raise ValueError(f"{path}: not 8-bit RGBA without interlacing")
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up = previous[x]
            corner = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                nearest = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[x] = (line[x] + nearest) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, rows, data


def bitmap(width, height, rows):
    """A 32-bit icon bitmap: the header, the BGRA rows bottom first, an all-clear AND mask."""
    pixels = bytearray()
    for line in reversed(rows):
        for x in range(0, len(line), 4):
            r, g, b, a = line[x:x + 4]
            pixels += bytes((b, g, r, a))
    mask = bytes(((width + 31) // 32) * 4 * height)
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, len(pixels) + len(mask),
                         0, 0, 0, 0)
    return header + bytes(pixels) + mask


def main(output, pngs):
    images = []
    for path in pngs:
        width, height, rows, data = read_png(path)
        if width != height:
            raise ValueError(f"{path}: not square")
        images.append((width, data if width >= 256 else bitmap(width, height, rows)))
    images.sort()
    offset = 6 + 16 * len(images)
    directory, bodies = struct.pack("<HHH", 0, 1, len(images)), b""
    for size, body in images:
        # 0 stands for 256 in the entry's one-byte width and height.
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(body), offset)
        offset += len(body)
        bodies += body
    with open(output, "wb") as file:
        file.write(directory + bodies)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: windows-icon.py OUTPUT.ico PNG...")
    main(sys.argv[1], sys.argv[2:])
