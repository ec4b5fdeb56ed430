"""Sees captions on the screen as the desktop draws them, for the end-to-end test.

Usage: titlebar.py caption BLANK TITLED OUT | titlebar.py shows SHOT CAPTION
SHOT, BLANK and TITLED are screenshots as `import -window root -depth 8 ppm:FILE` writes them.
"caption" writes to OUT the pixels that differ between a title bar with a blank title (BLANK)
and the same title bar with a caption (TITLED): the caption as the desktop draws it whole, on
its title bar's background. "shows" says whether SHOT shows that caption, pixel for pixel,
anywhere on the screen. Each exits 0, or prints what it found wrong and exits 1.
"""
import sys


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
    return ["the screen does not show the caption whole"]


def main():
    command, args = sys.argv[1], sys.argv[2:]
    wrong = {"caption": caption, "shows": shows}[command](*args)
    for line in wrong:
        print(line)
    sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    main()
