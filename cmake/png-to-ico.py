#!/usr/bin/env python3
"""Writes a Windows icon file holding the given PNG pictures as they are (icons of Windows Vista
and later may hold PNG data): png-to-ico.py OUTPUT.ico PICTURE.png..."""
import struct
import sys


def size_of(png):
    if png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
        raise SystemExit("not a PNG picture")
    return struct.unpack(">II", png[16:24])


def main(output, *pictures):
    images = [open(picture, "rb").read() for picture in pictures]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for png in images:
        width, height = size_of(png)
        # 256 pixels and more are written as 0.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
    with open(output, "wb") as icon:
        icon.write(header + entries + b"".join(images))


if __name__ == "__main__":
    main(*sys.argv[1:])
