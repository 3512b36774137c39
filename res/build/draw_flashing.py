#!/usr/bin/env python3
"""Draws the firmware window's animation: a reader whose light blinks while data flows into it."""
import sys

from PIL import Image, ImageDraw

SIZE = 125
BACKGROUND = (3, 3, 3)
BODY = (58, 58, 62)
OUTLINE = (120, 120, 128)
LIGHT_ON = (44, 136, 241)
LIGHT_OFF = (30, 40, 56)
FRAMES = 12


def frame(index):
    image = Image.new("RGB", (SIZE, SIZE), BACKGROUND)
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle((27, 40, 98, 100), radius=10, fill=BODY, outline=OUTLINE, width=2)
    draw.rectangle((40, 28, 85, 44), fill=(90, 90, 96), outline=OUTLINE, width=2)
    on = index % 4 < 2
    draw.ellipse((54, 62, 71, 79), fill=LIGHT_ON if on else LIGHT_OFF)
    for step in range(3):
        shade = 255 if step == index % 3 else 90
        x = 50 + step * 10
        draw.polygon(((x, 10), (x + 6, 16), (x, 22)), fill=(shade, shade, shade))
    return image


def main():
    frames = [frame(i) for i in range(FRAMES)]
    frames[0].save(sys.argv[1], save_all=True, append_images=frames[1:], duration=125, loop=0)


if __name__ == "__main__":
    main()
