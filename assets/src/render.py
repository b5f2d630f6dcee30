#!/usr/bin/python3
"""Draws everything under assets/ again. Needs rsvg-convert, ImageMagick and Pillow; building Ryv needs none of them."""

from pathlib import Path

import alerts
import protos
import skin
import smilies
from draw import rasterise

if __name__ == "__main__":
    assets = Path(__file__).resolve().parent.parent
    for pack in (skin, protos, smilies, alerts):
        pack.build(assets)
    rasterise((assets / "icon" / "ryv.svg").read_text()).save(assets / "icon" / "ryv.png", optimize=True)
