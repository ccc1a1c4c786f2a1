"""Write one face of a font collection as a standalone font file."""
import sys

from fontTools.ttLib import TTCollection


def main():
    collection, index, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    fonts = TTCollection(collection).fonts
    if not 0 <= index < len(fonts):
        sys.exit("face %d not in %s" % (index, collection))
    fonts[index].save(out)


if __name__ == "__main__":
    main()
