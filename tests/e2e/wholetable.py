# SPDX-License-Identifier: GPL-3.0-or-later
"""Whether a screenshot shows the whole table in the window's client area, read off the
pixels alone: both rows of cards whole and of one height, the points line under player 2's
row drawn, and the table's green below it down to the client area's bottom edge. With
--fills, the table also uses the height it has: the green under the points line is no more
than 5 % of the client area's height. Prints the cards' height and that green.
Usage: wholetable.py [--fills] SCREENSHOT.ppm LEFT TOP WIDTH HEIGHT"""
import re
import sys

GREEN = b'\x00\x80\x00'


def read_ppm(path):
    with open(path, 'rb') as f:
        data = f.read()
    # P6, width, height, maximum, one blank, then the pixels, whose first bytes may be blanks
    # too; no comments from ImageMagick.
    header = re.match(rb'P6\s+(\d+)\s+(\d+)\s+255\s', data)
    if not header:
        sys.exit(f'{path}: not an 8-bit binary PPM')
    return int(header[1]), int(header[2]), data[header.end():]


def main():
    args = sys.argv[1:]
    fills = args[:1] == ['--fills']
    if fills:
        args = args[1:]
    width, _, pixels = read_ppm(args[0])
    left, top, client_width, client_height = map(int, args[1:5])

    def pixel(x, y):
        offset = ((top + y) * width + left + x) * 3
        return pixels[offset:offset + 3]

    # Nothing lies left of the first cards, which span 40 to 160 of the layout's 1024: the
    # first column with anything but green is their left edge, and 2.5 times as far in
    # lies their middle.
    edge = next((x for x in range(client_width) if any(pixel(x, y) != GREEN for y in range(client_height))), None)
    if edge is None:
        sys.exit('FAIL: nothing but green in the client area')
    column = round(2.5 * edge)
    runs = []
    start = None
    for y in range(client_height):
        if pixel(column, y) != GREEN:
            if start is None:
                start = y
        elif start is not None:
            runs.append((start, y))
            start = None
    if start is not None:
        runs.append((start, client_height))
    cards = sorted(sorted(runs, key=lambda run: run[1] - run[0])[-2:])
    if len(cards) < 2:
        sys.exit(f'FAIL: not two rows of cards in the column {column} pixels in: {runs}')
    (top1, bottom1), (top2, bottom2) = cards
    if bottom2 >= client_height:
        sys.exit(f"FAIL: player 2's row runs past the client area's bottom edge at {client_height}: from {top2}")
    if abs((bottom1 - top1) - (bottom2 - top2)) > 2:
        sys.exit(f"FAIL: player 2's cards are {bottom2 - top2} pixels high, player 1's {bottom1 - top1}: one is cut")

    # Under player 2's row, across the cards' width (the stake captions lie right of them):
    # the points line, then the table's green to the bottom edge.
    scale = (bottom1 - top1) / 185 * 16 / 13
    right = min(client_width, int(740 * 13 / 16 * scale))

    def drawn(y):
        row = ((top + y) * width + left) * 3
        return pixels[row:row + right * 3] != GREEN * right

    # Each card's edges are rounded on their own: the cards end where the first row of green
    # comes, and the points line lies below that.
    below = [y for y in range(bottom2, client_height)]
    gap = next((i for i, y in enumerate(below) if not drawn(y)), len(below))
    drawn = [y for y in below[gap:] if drawn(y)]
    if not drawn:
        sys.exit("FAIL: nothing drawn under player 2's row: the points line is missing")
    green = client_height - 1 - drawn[-1]
    if green < 1:
        sys.exit('FAIL: the points line reaches the client area\'s bottom edge: no green under it')
    if fills and green > client_height * 5 // 100:
        sys.exit(f'FAIL: {green} pixels of green under the points line of {client_height}: the table does not use the height')
    print(f'cards {bottom1 - top1} pixels high, {green} pixels of green under the points line')


main()
