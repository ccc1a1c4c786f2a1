#!/usr/bin/env python3
"""Names the PNG pictures among the files given that show nothing: every pixel of one
colour (a window saved before it was painted, or a black screen). A file that is not a
readable PNG is named as well; files not named *.png are passed over.

    one-colour-pictures.py FILE...    prints "<file><tab><reason>" for each such picture

Exit status 0 whatever was found (the caller counts the lines), 2 on wrong use. Only the
standard library: the picture is unpacked with zlib and its rows compared as bytes.
"""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Samples per pixel of each colour type.
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
# Adam7: start column, start row, column step, row step of each pass.
ADAM7 = ((0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2))


class NotAPicture(Exception):
    pass


def read_png(path):
    """Header fields and the unpacked image data."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(SIGNATURE):
        raise NotAPicture("not a PNG file")
    pos = len(SIGNATURE)
    header = None
    packed = []
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length:
            raise NotAPicture("cut short")
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            packed.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None or not packed:
        raise NotAPicture("no image data")
    try:
        raw = zlib.decompress(b"".join(packed))
    except zlib.error as error:
        raise NotAPicture(f"image data unreadable ({error})")
    return header, raw


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(kind, row, prior, bpp):
    out = bytearray(row)
    n = len(out)
    if kind == 0:
        pass
    elif kind == 1:
        for i in range(bpp, n):
            out[i] = (out[i] + out[i - bpp]) & 0xFF
    elif kind == 2:
        for i in range(n):
            out[i] = (out[i] + prior[i]) & 0xFF
    elif kind == 3:
        for i in range(n):
            left = out[i - bpp] if i >= bpp else 0
            out[i] = (out[i] + ((left + prior[i]) >> 1)) & 0xFF
    elif kind == 4:
        for i in range(n):
            left = out[i - bpp] if i >= bpp else 0
            upper_left = prior[i - bpp] if i >= bpp else 0
            out[i] = (out[i] + paeth(left, prior[i], upper_left)) & 0xFF
    else:
        raise NotAPicture(f"unknown row filter {kind}")
    return bytes(out)


def filtered_same(row, bpp):
    """The filtered forms of a row equal to row, below a row equal to it, by filter kind:
    a picture of one colour goes on only with these."""
    n = len(row)
    average = bytes(((row[i] - (row[i] >> 1)) & 0xFF) if i < bpp else 0 for i in range(n))
    return {0: row, 1: row[:bpp] + bytes(n - bpp), 2: bytes(n), 3: average, 4: bytes(n)}


def one_colour(path):
    """None when the picture shows more than one colour, else the reason to name it."""
    header, raw = read_png(path)
    width, height, depth, colour, _compression, _filter, interlace = header
    if colour not in CHANNELS or depth not in (1, 2, 4, 8, 16) or width == 0 or height == 0:
        raise NotAPicture("unknown pixel format")
    bits = CHANNELS[colour] * depth
    bpp = max(1, bits // 8)
    passes = ADAM7 if interlace else ((0, 0, 1, 1),)
    pixel = None
    pos = 0
    for (x0, y0, dx, dy) in passes:
        w = (width - x0 + dx - 1) // dx if width > x0 else 0
        h = (height - y0 + dy - 1) // dy if height > y0 else 0
        if w == 0 or h == 0:
            continue
        stride = (w * bits + 7) // 8
        prior = bytes(stride)
        same = None
        for _ in range(h):
            if pos + 1 + stride > len(raw):
                raise NotAPicture("image data cut short")
            kind = raw[pos]
            row = raw[pos + 1:pos + 1 + stride]
            pos += 1 + stride
            if same is not None:
                # Below a row of the one colour: the bytes tell at once whether this row
                # is the same.
                if kind not in same:
                    raise NotAPicture(f"unknown row filter {kind}")
                if row != same[kind]:
                    return None
                continue
            line = unfilter(kind, row, prior, bpp)
            if bits >= 8:
                first = line[:bpp]
                if line != first * w:
                    return None
            else:
                # Pixels smaller than a byte: compare the values, not the padding.
                values = {(line[(i * bits) // 8] >> (8 - bits - (i * bits) % 8)) & ((1 << bits) - 1) for i in range(w)}
                if len(values) > 1:
                    return None
                first = bytes(values)
            if pixel is None:
                pixel = first
            elif first != pixel:
                return None
            prior = line
            if bits >= 8:
                same = filtered_same(line, bpp)
    return "a single colour" if pixel is not None else None


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    for path in argv[1:]:
        if not path.lower().endswith(".png"):
            continue
        try:
            reason = one_colour(path)
        except (OSError, NotAPicture, struct.error) as error:
            reason = f"not a readable picture ({error})"
        if reason:
            print(f"{path}\t{reason}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
