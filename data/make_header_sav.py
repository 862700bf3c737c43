#!/usr/bin/env python3
"""Writes header.sav, the sample invoice letterhead shipped in the program
folder: a small logo placeholder and the example business of the settings
window (its name and address lines, styled as the letterhead the program
makes of the user's own business lines), in Rich Text Format (Windows-1252,
CR LF) as word processors write it."""
import struct
import sys
import zlib

SIZE = 64
INK = (31, 56, 100)
PAPER = (255, 255, 255)
TINT = (214, 223, 236)


def logo_pixel(x, y):
    # A rounded square with a tinted field and a dashed edge: the place
    # where the business puts its own logo.
    inset, radius = 2, 10
    lo, hi = inset, SIZE - 1 - inset
    if x < lo or x > hi or y < lo or y > hi:
        return PAPER
    cx = min(max(x, lo + radius), hi - radius)
    cy = min(max(y, lo + radius), hi - radius)
    distance = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
    if distance > radius:
        return PAPER
    edge = distance > radius - 2.5 or min(x - lo, hi - x, y - lo, hi - y) < 2.5
    if edge:
        return INK if ((x + y) // 6) % 2 == 0 else TINT
    # A stylised mountain and sun inside: "picture goes here".
    if (x - 42) ** 2 + (y - 22) ** 2 <= 36:
        return INK
    if y > 44 - abs(x - 26) * 0.9 and y < 50 and 10 < x < 54:
        return INK
    return TINT


def png():
    rows = b"".join(
        b"\x00" + b"".join(bytes(logo_pixel(x, y)) for x in range(SIZE)) for y in range(SIZE))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def picture_hex():
    text = png().hex()
    return "\r\n".join(text[i:i + 128] for i in range(0, len(text), 128))


def main(path):
    lines = [
        r"{\rtf1\ansi\ansicpg1252\deff0\deflang1033"
        r"{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman\fcharset0 Times New Roman;}}",
        r"{\colortbl ;\red31\green56\blue100;\red89\green89\blue89;}",
        r"\viewkind4\uc1\pard\qc\sa60",
        r"{\pict\pngblip\picw" + str(SIZE) + r"\pich" + str(SIZE) +
        r"\picwgoal900\pichgoal900",
        picture_hex() + "}",
        r"\par",
        r"\pard\qc\sa40\cf1\b\f1\fs40 Harbor Lane Supply Co.\b0\par",
        r"\pard\qc\cf2\f0\fs20 1200 Harbor Lane\par",
        r"\pard\qc\cf2\f0\fs20 Springfield, IL 62701\par",
        r"\pard\qc\cf2\f0\fs20 Phone (217) 555-0142 \'b7 Fax (217) 555-0143\par",
        r"\pard\cf0\fs20\par",
        "}",
    ]
    with open(path, "wb") as out:
        out.write("\r\n".join(lines).encode("cp1252") + b"\r\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "header.sav")
