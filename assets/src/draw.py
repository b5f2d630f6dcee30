"""The palette and the few SVG strokes that every picture is made of. One unit is one pixel."""

import io
import subprocess

from PIL import Image

BLUE, NAVY, SKY, ICE = "#2a74d8", "#1b4f9c", "#8dbcf5", "#dceafc"
INK, SLATE, GREY, MIST = "#27344a", "#5b6b82", "#8e9bae", "#d5dce6"
GREEN, RED, ORANGE, AMBER = "#25a05a", "#de4343", "#ee7f24", "#f6b525"
YELLOW, BROWN, VIOLET, PINK, TEAL = "#ffd54a", "#96602e", "#7a62d0", "#ee6397", "#149aa6"
WHITE = "#ffffff"
PAPER = "#f8fafd"  # the windows' background


def _paint(fill, edge):
    return f'fill="{fill}"' + (f' stroke="{edge}"' if edge else "")


def rect(x, y, width, height, fill, radius=0, edge=None):
    """An edge lies inside the given box, so whole numbers give sharp pixels."""
    if edge:
        x, y, width, height = x + 0.5, y + 0.5, width - 1, height - 1
    return f'<rect x="{x}" y="{y}" width="{width}" height="{height}" rx="{radius}" {_paint(fill, edge)}/>'


def disc(x, y, radius, fill, edge=None):
    return f'<circle cx="{x}" cy="{y}" r="{radius - 0.5 if edge else radius}" {_paint(fill, edge)}/>'


def oval(x, y, rx, ry, fill, edge=None):
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" {_paint(fill, edge)}/>'


def shape(path, fill, edge=None):
    return f'<path d="{path}" {_paint(fill, edge)} stroke-linejoin="round"/>'


def line(path, colour, width=1):
    return (f'<path d="{path}" fill="none" stroke="{colour}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def bars(path, colour, width=1):
    """A line with square-cut ends."""
    return f'<path d="{path}" fill="none" stroke="{colour}" stroke-width="{width}"/>'


def pixels(x, y, rows, colour):
    """Rows are separated by blanks; '#' is a pixel."""
    return "".join(rect(x + column, y + row, 1, 1, colour)
                   for row, text in enumerate(rows.split()) for column, mark in enumerate(text) if mark == "#")


def move(x, y, picture, scale=1):
    return f'<g transform="translate({x} {y}) scale({scale})">{picture}</g>'


def turn(degrees, picture, x=8, y=8):
    return f'<g transform="rotate({degrees} {x} {y})">{picture}</g>'


def mirror(picture, width=16):
    return f'<g transform="translate({width} 0) scale(-1 1)">{picture}</g>'


def dashed(picture):
    return f'<g stroke-dasharray="2 1">{picture}</g>'


def halo(picture):
    """A white rim that parts a picture from whatever lies under it."""
    return f'<g filter="url(#halo)">{picture}</g>'


def corner(emblem):
    """Puts a 9 x 9 emblem into the lower right corner of an icon."""
    return halo(move(7, 7, emblem))


_HALO = """<filter id="halo" filterUnits="userSpaceOnUse" x="0" y="0" width="32" height="32">
  <feMorphology in="SourceAlpha" operator="dilate" radius="1" result="wide"/>
  <feFlood flood-color="#fff"/><feComposite in2="wide" operator="in"/>
  <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>
</filter>"""


def rasterise(document):
    png = subprocess.run(["rsvg-convert"], input=document.encode(), stdout=subprocess.PIPE, check=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def render(picture, size=16):
    return rasterise(f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}">{_HALO}{picture}</svg>')


def save_icons(folder, icons):
    folder.mkdir(parents=True, exist_ok=True)
    for name, picture in icons.items():
        render(picture).save(folder / f"{name}.png", optimize=True)
