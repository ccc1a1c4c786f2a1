#!/usr/bin/env python3
"""Runs scripts/one-colour-pictures.py on PNG files made here and checks which it names and
why: pictures of one colour (palette entries counted by the colour they hold, every fully
transparent pixel as the same), files the decoder refuses (cut short, a damaged critical
part), and pictures that show something, which it must leave alone.

    check-one-colour-pictures.py SCRIPT    exit status 0 when every case is answered right
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib


# Adam7: start column, start row, column step, row step of each pass.
ADAM7 = ((0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2))


def chunk(kind, body, crc=None):
    crc = zlib.crc32(kind + body) if crc is None else crc
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc)


def filtered(kind, line, prior, bpp):
    """line filtered with the row filter kind, below the unfiltered row prior."""
    out = bytearray(len(line))
    for i, value in enumerate(line):
        left = line[i - bpp] if i >= bpp else 0
        up = prior[i]
        upper_left = prior[i - bpp] if i >= bpp else 0
        if kind == 0:
            guess = 0
        elif kind == 1:
            guess = left
        elif kind == 2:
            guess = up
        elif kind == 3:
            guess = (left + up) >> 1
        else:
            p = left + up - upper_left
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
            guess = left if pa <= pb and pa <= pc else up if pb <= pc else upper_left
        out[i] = (value - guess) & 0xFF
    return bytes(out)


def png(width, rows, colour=2, depth=8, filters=(0,), before_data=b"", after_header=b"", interlace=0):
    """A whole PNG of the given unfiltered rows; row n is filtered with filters[n % len]."""
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    bpp = max(1, channels * depth // 8)
    if interlace:
        # Adam7 (whole bytes per pixel only): each pass a picture of its own pixels.
        subimages = []
        for (x0, y0, dx, dy) in ADAM7:
            lines = [b"".join(line[x * bpp:(x + 1) * bpp] for x in range(x0, width, dx)) for line in rows[y0::dy]]
            if lines and lines[0]:
                subimages.append(lines)
    else:
        subimages = [rows]
    raw = b""
    for lines in subimages:
        prior = bytes(len(lines[0]))
        for n, line in enumerate(lines):
            kind = filters[n % len(filters)]
            raw += bytes([kind]) + filtered(kind, line, prior, bpp)
            prior = line
    header = struct.pack(">IIBBBBB", width, len(rows), depth, colour, 0, 0, interlace)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + after_header + before_data
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def rgb(*pixels):
    return b"".join(bytes(p) for p in pixels)


RED, GREEN = (200, 30, 30), (30, 200, 30)
TWO_COLOURS = png(3, [rgb(RED, RED, RED), rgb(RED, GREEN, RED), rgb(RED, RED, RED)])
ONE_COLOUR = png(3, [rgb(RED, RED, RED)] * 3)
IEND = chunk(b"IEND", b"")


def with_chunk_crc(data, kind, crc):
    """data with the stored check value of its first chunk of the given kind replaced."""
    at = data.index(kind) - 4
    length = struct.unpack(">I", data[at:at + 4])[0]
    end = at + 12 + length
    return data[:end - 4] + struct.pack(">I", crc) + data[end:]


def palette(*colours, alphas=None):
    data = chunk(b"PLTE", b"".join(bytes(c) for c in colours))
    return data + (chunk(b"tRNS", bytes(alphas)) if alphas is not None else b"")


# name, file contents, what the script says: None (not named) or the start of its reason.
CASES = [
    ("two colours", TWO_COLOURS, None),
    ("one colour", ONE_COLOUR, "a single colour"),
    ("one colour, every row filter", png(3, [rgb(RED, RED, RED)] * 6, filters=(0, 1, 2, 3, 4, 2)),
     "a single colour"),
    ("two colours in the last row, filtered Up", png(2, [rgb(RED, RED)] * 4 + [rgb(RED, GREEN)], filters=(2,)), None),
    ("one colour, interlaced", png(9, [rgb(*[GREEN] * 9)] * 9, interlace=1), "a single colour"),
    ("two colours, interlaced", png(9, [rgb(*[GREEN] * 9)] * 8 + [rgb(*[GREEN] * 8, RED)], interlace=1), None),
    ("grey of 2 bits, two values", png(3, [bytes([0b00011100])], colour=0, depth=2), None),
    ("grey of 2 bits, one value, other padding", png(3, [bytes([0b01010111])], colour=0, depth=2),
     "a single colour"),
    ("not a PNG", b"GIF89a", "not a readable picture"),
    # Cut short: the end marker lost, half of it, its check value (the decoder still shows
    # that one, but the file was not written whole), or part of the image data.
    ("without its end", TWO_COLOURS[:-len(IEND)], "not a readable picture"),
    ("end cut in half", TWO_COLOURS[:-6], "not a readable picture"),
    ("end without its check value", TWO_COLOURS[:-4], "not a readable picture"),
    ("image data cut short", TWO_COLOURS[:TWO_COLOURS.index(b"IDAT") + 10], "not a readable picture"),
    # A damaged critical part is refused; a damaged ancillary part is passed over.
    ("image data damaged", with_chunk_crc(TWO_COLOURS, b"IDAT", 0), "not a readable picture"),
    ("end damaged", with_chunk_crc(TWO_COLOURS, b"IEND", 0), "not a readable picture"),
    ("text damaged", png(3, [rgb(RED, RED, RED), rgb(RED, GREEN, RED)],
                         after_header=chunk(b"tEXt", b"Title\0shot", crc=0)), None),
    # Palette pictures show the colours their indices name.
    ("palette, two colours", png(2, [bytes([0, 1])], colour=3, before_data=palette(RED, GREEN)), None),
    ("palette, two indices of one colour", png(2, [bytes([0, 1]), bytes([1, 0])], colour=3,
                                               before_data=palette(RED, RED)), "a single colour"),
    ("palette of 2 bits, four indices of one colour", png(4, [bytes([0b00011011])], colour=3, depth=2,
                                                          before_data=palette(RED, RED, RED, RED)),
     "a single colour"),
    ("palette, two transparent colours", png(2, [bytes([0, 1])], colour=3,
                                             before_data=palette(RED, GREEN, alphas=(0, 0))), "fully transparent"),
    ("palette, one colour seen through", png(2, [bytes([0, 1])], colour=3,
                                             before_data=palette(RED, RED, alphas=(0, 255))), None),
    ("palette picture without a palette", png(2, [bytes([0, 1])], colour=3), "not a readable picture"),
    # Fully transparent pixels show nothing, whatever their colour values.
    ("transparent, colours varying", png(2, [bytes([200, 30, 30, 0, 30, 200, 30, 0])] * 2 +
                                         [bytes([1, 2, 3, 0, 4, 5, 6, 0])], colour=6, filters=(0, 1, 2)),
     "fully transparent"),
    ("transparent but one pixel", png(2, [bytes([200, 30, 30, 0, 30, 200, 30, 1])], colour=6), None),
    ("one colour, opaque", png(2, [bytes([200, 30, 30, 255] * 2)] * 2, colour=6), "a single colour"),
    ("transparent, 16 bits", png(2, [bytes([9, 9, 0, 0, 0, 0, 0, 0, 7, 7, 7, 7, 7, 7, 0, 0])], colour=6, depth=16),
     "fully transparent"),
    ("grey and alpha, transparent", png(2, [bytes([10, 0, 200, 0])], colour=4), "fully transparent"),
]


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    script = argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        paths = {}
        for number, (name, data, _expected) in enumerate(CASES):
            path = os.path.join(folder, f"case{number:02}.png")
            with open(path, "wb") as f:
                f.write(data)
            paths[path] = name
        ignored = os.path.join(folder, "not-a-picture.txt")
        with open(ignored, "wb") as f:
            f.write(b"text")
        run = subprocess.run([sys.executable, script, *paths, ignored], capture_output=True, text=True)
        if run.returncode != 0:
            failures.append(f"exit status {run.returncode}: {run.stderr.strip()}")
        named = {}
        for line in run.stdout.splitlines():
            path, _, reason = line.partition("\t")
            named[path] = reason
        if ignored in named:
            failures.append("a file not named *.png was looked at")
        for path, (name, _data, expected) in zip(paths, CASES):
            reason = named.get(path)
            if expected is None and reason is not None:
                failures.append(f"{name}: named ({reason}), though it shows something")
            elif expected is not None and (reason is None or not reason.startswith(expected)):
                failures.append(f"{name}: {'not named' if reason is None else reason}; expected {expected}")
        wrong_use = subprocess.run([sys.executable, script], capture_output=True, text=True)
        if wrong_use.returncode != 2:
            failures.append(f"without files: exit status {wrong_use.returncode}, expected 2")
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{len(failures)} wrong answers" if failures else f"all {len(CASES)} cases answered right")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
