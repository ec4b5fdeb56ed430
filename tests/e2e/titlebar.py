"""Sees captions on the screen as the desktop draws them, for the end-to-end test.

Usage: titlebar.py caption BLANK TITLED OUT | titlebar.py shows SHOT CAPTION
SHOT, BLANK and TITLED are screenshots as `import -window root -depth 8 ppm:FILE` writes them.
"caption" writes to OUT the pixels that differ between a title bar with a blank title (BLANK)
and the same title bar with a caption (TITLED): the caption as the desktop draws it whole, on
its title bar's background. "shows" says whether SHOT shows that caption anywhere on the
screen: pixel for pixel, or, where the desktop centres its titles (GNOME's and KDE's do) and so
draws them at another fraction of a pixel in a title bar of another width, as the same strokes
a fraction of a pixel aside. Each exits 0, or prints what it found wrong and exits 1.
"""
import collections
import math
import sys

# The most rows of device pixels that a caption takes, in the largest title font at twice the
# pixels: a change taller than that is more than the caption.
TALLEST_CAPTION = 100


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    # P6, width, height, 255, then the pixels: four fields separated by white space.
    fields, start = [], 0
    while len(fields) < 4:
        while data[start:start + 1].isspace():
            start += 1
        end = start
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[start:end])
        start = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path} is not an 8-bit PPM picture")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[start + 1:]


def write_ppm(path, width, height, pixels):
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height) + pixels)


def caption(blank_path, titled_path, out_path):
    width, height, blank = read_ppm(blank_path)
    w2, h2, titled = read_ppm(titled_path)
    if (width, height) != (w2, h2):
        return ["the two screenshots differ in size"]
    stride = 3 * width
    rows = [y for y in range(height)
            if blank[y * stride:(y + 1) * stride] != titled[y * stride:(y + 1) * stride]]
    if not rows:
        return ["the caption changed nothing on the screen"]
    columns = [x for x in range(width) for y in rows
               if blank[y * stride + 3 * x:y * stride + 3 * x + 3]
               != titled[y * stride + 3 * x:y * stride + 3 * x + 3]]
    left, right = min(columns), max(columns) + 1
    top, bottom = rows[0], rows[-1] + 1
    if bottom - top > TALLEST_CAPTION:
        return [f"the title changed {bottom - top} rows of the screen, more than a caption takes"]
    pixels = b"".join(titled[y * stride + 3 * left:y * stride + 3 * right]
                      for y in range(top, bottom))
    write_ppm(out_path, right - left, bottom - top, pixels)
    return []


def shows(shot_path, caption_path):
    width, height, shot = read_ppm(shot_path)
    cw, ch, text = read_ppm(caption_path)
    stride, row_bytes = 3 * width, 3 * cw
    first = text[:row_bytes]
    at = shot.find(first)
    while at >= 0:
        y, x = divmod(at, stride)
        if x % 3 == 0 and x + row_bytes <= stride and y + ch <= height and all(
                shot[(y + r) * stride + x:(y + r) * stride + x + row_bytes]
                == text[r * row_bytes:(r + 1) * row_bytes] for r in range(1, ch)):
            return []
        at = shot.find(first, at + 1)
    return [] if shows_shifted(width, height, shot, cw, ch, text) else \
        ["the screen does not show the caption whole"]


def shows_shifted(width, height, shot, cw, ch, text):
    """Whether the caption stands somewhere on the screen drawn a fraction of a pixel aside: its
    ink (the difference from its title bar's background) seen a few columns at a time matches
    there, and so does its ink blurred over a pixel around each (a caption cut short, with an
    ellipsis for what does not fit, matches neither)."""
    background = collections.Counter(text[i:i + 3] for i in range(0, len(text), 3)).most_common(1)[0][0]
    lum_background = 30 * background[0] + 59 * background[1] + 11 * background[2]
    stride = 3 * width

    def ink(pixels, at):
        return abs(30 * pixels[at] + 59 * pixels[at + 1] + 11 * pixels[at + 2] - lum_background)

    caption_ink = [[ink(text, 3 * (r * cw + c)) for c in range(cw)] for r in range(ch)]
    columns = spread([sum(row[c] for row in caption_ink) for c in range(cw)], 2)
    total = sum(columns)
    # The rows of title bars: those with a stretch of the caption's background.
    rows = [y for y in range(height - ch + 1)
            if shot.find(background * 8, y * stride, (y + 1) * stride) >= 0]
    screen_ink = {}

    def ink_row(y):
        if y not in screen_ink:
            screen_ink[y] = [ink(shot, y * stride + 3 * x) for x in range(width)]
        return screen_ink[y]

    near = []
    for y in rows:
        band = spread([sum(ink_row(y + r)[x] for r in range(ch)) for x in range(width)], 2)
        for x in range(width - cw + 1):
            error = 0
            for c in range(cw):
                error += abs(band[x + c] - columns[c])
                if error > total // 4:
                    break
            else:
                near.append((error, x, y))
    blurred = blur([[0] * (cw + 2)] + [[0] + row + [0] for row in caption_ink] + [[0] * (cw + 2)])
    for _, x, y in sorted(near)[:5]:
        there = blur([[ink(shot, (y + r) * stride + 3 * (x + c))
                       if 0 <= x + c < width and 0 <= y + r < height else 0
                       for c in range(-1, cw + 1)] for r in range(-1, ch + 1)])
        if correlation(blurred, there) >= 0.9:
            return True
    return False


def spread(values, reach):
    """Each value summed with those up to `reach` places either side."""
    return [sum(values[max(0, i - reach):i + reach + 1]) for i in range(len(values))]


def blur(rows):
    h, w = len(rows), len(rows[0])
    return [[sum(rows[yy][xx] for yy in range(max(0, y - 1), min(h, y + 2))
                 for xx in range(max(0, x - 1), min(w, x + 2))) for x in range(w)] for y in range(h)]


def correlation(a, b):
    fa = [v for row in a for v in row]
    fb = [v for row in b for v in row]
    ma, mb = sum(fa) / len(fa), sum(fb) / len(fb)
    va = sum((p - ma) ** 2 for p in fa)
    vb = sum((q - mb) ** 2 for q in fb)
    if not va or not vb:
        return 0
    return sum((p - ma) * (q - mb) for p, q in zip(fa, fb)) / math.sqrt(va * vb)


def main():
    command, args = sys.argv[1], sys.argv[2:]
    wrong = {"caption": caption, "shows": shows}[command](*args)
    for line in wrong:
        print(line)
    sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    main()
