"""9 x 9 emblems, for the corner of an icon. No two that can meet in one list differ by colour alone."""

from draw import *


def _button(colour):
    return disc(4.5, 4.5, 4.5, colour)


ADD = _button(GREEN) + bars("M2 4.5h5M4.5 2v5", WHITE)
REMOVE = _button(RED) + pixels(2, 2, "#...# .#.#. ..#.. .#.#. #...#", WHITE)
TICK = _button(GREEN) + line("M2.4 4.7l1.5 1.5 2.8-3.2", WHITE, 1.2)
QUESTION = _button(BLUE) + pixels(3, 1, "##. ..# ..# .#. .#. ... .#.", WHITE)
EXCEPT = _button(RED) + rect(2, 4, 5, 1, WHITE)
PENCIL = shape("M0 9l.7-3.2 2.5 2.5z", INK) + shape("M.9 5.6L6.4 0 9 2.6 3.4 8.1z", ORANGE)
ARROW = shape("M0 3h4V0l5 4.5L4 9V6H0z", GREEN)
LIST = rect(1, 0, 8, 9, WHITE, 1, SLATE) + bars("M3 2.5h4M3 4.5h4M3 6.5h4", BLUE)
BAN = disc(4.5, 4.5, 4.5, RED) + disc(4.5, 4.5, 3.1, WHITE) + bars("M2 7l5-5", RED, 1.4)
CLOCK = _button(ORANGE) + disc(4.5, 4.5, 3.3, WHITE) + bars("M4.5 2v2.5H7", INK)
GHOST = shape("M1 9V3.8a3.5 3.8 0 0 1 7 0V9L6.2 7.5 4.5 9 2.8 7.5z", SLATE) + bars("M3.5 3v2M5.5 3v2", WHITE)
HOURGLASS = shape("M2 1h5v1.5L5 4.5l2 2V8H2V6.5l2-2-2-2z", ORANGE) + bars("M1 .5h7M1 8.5h7", INK)

STATUSES = {
    "invisible": GHOST,
    "free4chat": rect(0, 0, 9, 7, BLUE, 2) + shape("M4 6h3v3z", BLUE) + pixels(2, 3, "#.#.#", WHITE),
    "evil": (shape("M0 0l3 2h3l3-2v4.5a4.5 4.5 0 0 1-9 0z", RED)
             + pixels(2, 3, "#...# ##.## ..... .###.", WHITE)),
    "depression": (rect(0, 2, 9, 4, SLATE, 2) + disc(4.5, 2.6, 2.6, SLATE) + bars("M1.5 7v2M4.5 7v2M7.5 7v2", BLUE)),
    "at_home": shape("M4.5 0L9.5 5H8v4H1V5H-.5z", BLUE) + rect(3, 5, 3, 4, WHITE),
    "at_work": (rect(2, 0, 5, 4, "none", 0.5, BROWN) + rect(0, 2, 9, 7, BROWN, 1) + bars("M0 5.5h9", YELLOW)
                + rect(4, 4, 1, 3, YELLOW)),
    "lunch": (rect(0, 0, 9, 9, ORANGE, 2)
              + pixels(1, 1, "#.#..#. #.#.##. ###.##. .#..##. .#...#. .#...#. .#...#.", WHITE)),
    "away": CLOCK,
    "na": shape("M4.2 0A4.5 4.5 0 1 0 9 5.2 3.7 3.7 0 0 1 4.2 0z", VIOLET),
    "occupied": shape("M4.5 .5l4 8h-8z", AMBER, AMBER) + pixels(4, 3, "# # # . #", INK),
    "dnd": _button(RED) + rect(1.5, 3.5, 6, 2, WHITE),
}
