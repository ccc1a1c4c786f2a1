#!/usr/bin/env python3
"""Names the PNG pictures among the files given that show nothing: every pixel of one
colour (a window saved before it was painted, or a black screen), counting a palette's
entries by the colour they hold and every fully transparent pixel as one and the same.
A file that is not a readable PNG is named as well: one cut short (its end marker
included) or with a damaged critical part; files not named *.png are passed over.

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
# The colour every pixel with an alpha of 0 has, whatever its colour values.
TRANSPARENT = "transparent"
# What an index beyond the palette shows (the decoder's zero-filled palette): opaque black.
BEYOND_PALETTE = (0, 0, 0, 255)


class NotAPicture(Exception):
    pass


def read_png(path):
    """Header fields, the unpacked image data and the palette (a list of (r, g, b, a), or
    None). Every chunk must be whole and the critical ones (IHDR, PLTE, IDAT, IEND)
    undamaged, as the decoder refuses them otherwise; ancillary ones are not checked."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(SIGNATURE):
        raise NotAPicture("not a PNG file")
    pos = len(SIGNATURE)
    header = None
    packed = []
    colours = None
    alphas = b""
    ended = False
    while pos < len(data):
        if pos + 8 > len(data):
            raise NotAPicture("cut short")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        end = pos + 12 + length
        if end > len(data):
            raise NotAPicture("cut short")
        body = data[pos + 8:pos + 8 + length]
        critical = not kind[0] & 0x20
        if critical and struct.unpack(">I", data[end - 4:end])[0] != zlib.crc32(kind + body):
            raise NotAPicture(f"{kind.decode('latin-1')} damaged")
        if kind == b"IHDR":
            if length != 13:
                raise NotAPicture("IHDR damaged")
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            if length % 3 or length > 3 * 256:
                raise NotAPicture("PLTE damaged")
            colours = [tuple(body[i:i + 3]) for i in range(0, length, 3)]
        elif kind == b"tRNS":
            alphas = body
        elif kind == b"IDAT":
            packed.append(body)
        elif kind == b"IEND":
            ended = True
            break
        pos = end
    if header is None or not packed:
        raise NotAPicture("no image data")
    if not ended:
        raise NotAPicture("cut short before its end")
    palette = None
    if header[3] == 3:
        if colours is None:
            raise NotAPicture("no palette")
        palette = [rgb + (alphas[i] if i < len(alphas) else 255,) for i, rgb in enumerate(colours)]
    try:
        raw = zlib.decompress(b"".join(packed))
    except zlib.error as error:
        raise NotAPicture(f"image data unreadable ({error})")
    return header, raw, palette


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


def colour_of(index, palette):
    """The colour a palette index shows."""
    if index >= len(palette):
        return BEYOND_PALETTE
    entry = palette[index]
    return TRANSPARENT if entry[3] == 0 else entry


def row_colour(line, width, bits, bpp, colour, palette):
    """The one colour every pixel of an unfiltered row shows, or None when they show more."""
    if bits < 8:
        # Pixels smaller than a byte: compare the values, not the padding.
        values = {(line[(i * bits) // 8] >> (8 - bits - (i * bits) % 8)) & ((1 << bits) - 1) for i in range(width)}
    elif colour == 3:
        values = set(line)
    else:
        # Where a pixel's alpha starts, when it has one: pixels whose alpha is 0 show
        # nothing, whatever their colour values.
        alpha = {4: bpp // 2, 6: bpp * 3 // 4}.get(colour)
        first = line[:bpp]
        if line == first * width:
            return TRANSPARENT if alpha is not None and not any(first[alpha:]) else first
        if alpha is not None and all(line[i::bpp] == bytes(width) for i in range(alpha, bpp)):
            return TRANSPARENT
        return None
    if colour == 3:
        shown = {colour_of(value, palette) for value in values}
        return shown.pop() if len(shown) == 1 else None
    return bytes(values) if len(values) == 1 else None


def one_colour(path):
    """None when the picture shows more than one colour, else the reason to name it."""
    header, raw, palette = read_png(path)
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
            if same is not None and row == same.get(kind):
                # Below a row whose pixels are all the same bytes, the bytes tell at once
                # that this row is the same again.
                continue
            line = unfilter(kind, row, prior, bpp)
            shown = row_colour(line, w, bits, bpp, colour, palette)
            if shown is None or (pixel is not None and shown != pixel):
                return None
            pixel = shown
            prior = line
            same = filtered_same(line, bpp) if bits >= 8 and line == line[:bpp] * w else None
    if pixel is None:
        return None
    return "fully transparent" if pixel == TRANSPARENT else "a single colour"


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
