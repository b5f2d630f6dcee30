"""16 x 16 motifs that several icons share."""

from draw import *

# Each letter at 6 x 7 and at 5 x 5.
_LETTERS = {
    "A": (".####. ##..## ##..## ###### ##..## ##..## ##..##", ".##.. #..#. ####. #..#. #..#."),
    "G": (".####. ##..## ##.... ##.### ##..## ##..## .####.", ".###. #.... #.##. #..#. .##.."),
    "J": ("..#### ....## ....## ....## ##..## ##..## .####.", "..##. ...#. ...#. #..#. .##.."),
    "L": ("##.... ##.... ##.... ##.... ##.... ##.... ######", ".#... .#... .#... .#... .###."),
    "R": ("#####. ##..## ##..## #####. ##.##. ##..## ##..##", "###.. #..#. ###.. #.#.. #..#."),
    "T": ("###### ###### ..##.. ..##.. ..##.. ..##.. ..##..", "##### ..#.. ..#.. ..#.. ..#.."),
    "Y": ("##..## ##..## ##..## .####. ..##.. ..##.. ..##..", "#...# .#.#. ..#.. ..#.. ..#.."),
}


def letter(name, x, y, colour, small=False):
    return pixels(x, y, _LETTERS[name][small], colour)


def bubble(fill, edge=None):
    return shape("M3.5 .5h7a3 3 0 0 1 3 3v6a3 3 0 0 1-3 3H6l-3.5 3v-3.2a3 3 0 0 1-2-2.8v-6a3 3 0 0 1 3-3z",
                 fill, edge or fill)


def person(colour=BLUE):
    return disc(8, 4.5, 3.5, colour) + shape("M2 15v-1.5C2 10.5 5 9 8 9s6 1.5 6 4.5V15z", colour)


def people(front=BLUE, back=SKY):
    def figure(colour):
        return disc(5, 5, 3, colour) + shape("M0 14v-1c0-2.7 2.5-4 5-4s5 1.3 5 4v1z", colour)

    return move(6, -1, figure(back)) + move(0, 1, figure(front))


def folder(front=BLUE, back=NAVY):
    return shape("M1 3q0-1 1-1h4l2 2h6q1 0 1 1v3H1z", back) + rect(1, 6, 14, 8, front, 1)


def envelope(colour):
    return rect(1, 3, 14, 10, colour, 1.5) + line("M3 5.2l5 4 5-4", WHITE, 1.2)


def page(x=2, y=1, width=12, height=14):
    return rect(x, y, width, height, WHITE, 1, SLATE)


def eye(colour=BLUE):
    return shape("M0 8Q8 -2.5 16 8 8 18.5 0 8z", colour) + disc(8, 8, 3.6, WHITE) + disc(8, 8, 2, INK)


def struck(picture):
    return picture + line("M2.5 13.5l11-11", WHITE, 3.4) + line("M2.5 13.5l11-11", RED, 1.6)


def gear(colour):
    teeth = "".join(turn(angle, rect(6.5, 0.5, 3, 15, colour, 0.8)) for angle in (0, 45, 90, 135))
    return teeth + disc(8, 8, 5.5, colour) + disc(8, 8, 2.5, WHITE)


def face(colour=YELLOW, edge="#d9950f"):
    return disc(8, 8, 7.5, colour, edge)


def heart(colour=RED):
    return shape("M8 14.5C-3 7.5 2.5-1.5 8 4.2 13.5-1.5 19 7.5 8 14.5z", colour)


EYES = bars("M5.5 5v2M10.5 5v2", INK, 1.4)
SMILEY = face() + EYES + line("M4.8 9.7q3.2 3.8 6.4 0", INK, 1.1)
PLAIN_CARD = rect(0, 2, 16, 12, WHITE, 1.5, SLATE) + bars("M10 5.5h4M10 7.5h4M10 9.5h3", GREY)
MAGNIFIER = line("M10 10l4 4", SLATE, 2.4) + disc(6.5, 6.5, 5.5, BLUE) + disc(6.5, 6.5, 3.8, ICE)
GLOBE = (disc(8, 8, 7.5, BLUE) + oval(8, 8, 3, 7, "none", ICE) + bars("M1 5.5h14M1 10.5h14", ICE)
         + disc(8, 8, 7.5, "none", BLUE))
SLIDERS = (bars("M1 3.5h14M1 8.5h14M1 13.5h14", SLATE) + rect(3, 1, 3, 5, BLUE, 1) + rect(10, 6, 3, 5, BLUE, 1)
           + rect(5, 11, 3, 5, BLUE, 1))
BRIEFCASE = (rect(5, 2, 6, 4, "none", 1, BROWN) + rect(1, 4, 14, 10, BROWN, 1.5) + bars("M1 8.5h14", "#d9ac72")
             + rect(7, 7, 2, 3, YELLOW))
CUTLERY = (bars("M2.5 1v4M4.5 1v4M6.5 1v4", ORANGE) + shape("M2 5h5q0 2-1.5 2.5V15h-2V7.5Q2 7 2 5z", ORANGE)
           + shape("M13 1v14h-2V9H9.5Q9 2 13 1z", ORANGE))
PADLOCK = (line("M5 8V5a3 3 0 0 1 6 0v3", SLATE, 1.8) + rect(2, 7, 12, 8, AMBER, 1.5) + rect(7, 9, 2, 4, INK, 0.8))
