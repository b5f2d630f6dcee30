"""The X-status pictures of the Tuk network."""

from draw import *
from motifs import *

MOODS = {
    "mode": shape("M8 1l2.2 4.7 5 .6-3.7 3.5 1 5L8 12.3l-4.5 2.5 1-5L.8 6.3l5-.6z", ICE, BLUE),
    "none": disc(8, 8, 7, GREY) + disc(8, 8, 5.5, WHITE) + bars("M3.5 12.5l9-9", GREY, 1.5),
    "angry": (face("#f2705b", "#c03a2b")
              + line("M4 5l2.7 1.8M12 5L9.3 6.8M5.3 11.7q2.7-2.7 5.4 0", INK, 1.3)),
    "duck": (shape("M1 7q2 2 5 1.5h7q1.5 6.5-5 6.5Q1 15 1 7z", AMBER) + shape("M13 4l3 1.2L13 7z", RED)
             + disc(10, 5, 3.6, AMBER) + rect(10, 3, 1, 2, INK) + line("M4.5 11q2 2 4.5 0", BROWN)),
    "tired": face() + line("M3.7 6.7l2.8-1M12.3 6.7l-2.8-1", INK, 1.1) + oval(8, 10.7, 1.8, 2.2, INK),
    "party": (shape("M1 15L4.5 4.5l7 7z", VIOLET) + line("M3.7 8.5l3.8 3.8", YELLOW, 1.2)
              + line("M7.5 4.5q2-1 1-3.5", GREEN, 1.3) + line("M11 8q2-1.5 4 0", RED, 1.3)
              + disc(12.5, 3.5, 1.5, AMBER) + rect(13, 11, 2, 2, BLUE) + rect(3, 1, 2, 2, PINK)),
    "beer": (line("M11 7h2.5q1 0 1 1v3q0 1-1 1H11", GREY, 1.4) + rect(2, 4, 10, 11, AMBER, 1.2)
             + bars("M5.5 7v6M8.5 7v6", "#c9850c") + rect(1, 1, 12, 5, WHITE, 2, GREY)),
    "thinking": (shape("M5.5 11Q5.5 9.5 4 8a4.8 4.8 0 1 1 8 0q-1.5 1.5-1.5 3z", YELLOW, "#d9950f")
                 + rect(5, 12, 6, 2, SLATE) + rect(6, 14, 4, 1, SLATE) + line("M6 5.5q.3-1.7 2-2", WHITE)),
    "eating": (shape("M1 7a7 5.5 0 0 1 14 0z", AMBER) + rect(0, 7, 16, 2, GREEN, 1) + rect(1, 9, 14, 2, BROWN, 1)
               + rect(1, 11, 14, 3, AMBER, 1.5) + pixels(5, 3, "..#... #....#", WHITE)),
    "tv": line("M5 1l3 3 3-3", SLATE, 1.1) + rect(0, 4, 16, 11, SLATE, 2) + rect(2, 6, 10, 7, SKY, 1)
          + pixels(13, 7, "# . #", WHITE),
    "friends": people(TEAL, AMBER),
    "coffee": (line("M11 7.5h1.5a2 2 0 0 1 0 4H11", BROWN, 1.3) + shape("M2 6h10v4q0 3-3 3H5q-3 0-3-3z", BROWN)
               + rect(1, 14, 13, 1, SLATE) + line("M5 4q1-1.5 0-3M9 4q1-1.5 0-3", GREY)),
    "music": (shape("M5 3l9-2v11h-1.5V4.5l-6 1.3V13H5z", VIOLET) + oval(3.9, 13, 2.6, 2.1, VIOLET)
              + oval(11.4, 11.7, 2.6, 2.1, VIOLET)),
    "business": BRIEFCASE,
    "camera": (rect(5, 2, 6, 3, SLATE, 1) + rect(0, 4, 16, 10, SLATE, 2) + disc(8, 9, 3.8, WHITE)
               + disc(8, 9, 2.5, BLUE) + rect(13, 6, 1, 1, YELLOW)),
    "funny": face() + line("M4 6.3l1.5-1.5L7 6.3M9 6.3l1.5-1.5L12 6.3", INK)
             + shape("M4 8h8a4 4.8 0 0 1-8 0z", INK) + oval(8, 11.6, 2, 1.1, PINK),
    "phone": shape("M2 2l3-1 2 4-1.8 1.7q1.3 2.8 4.1 4.1L11 9l4 2-1 3q-1 1.3-3 .8Q3 12.8 1.2 5 .8 3 2 2z", GREEN),
    "games": (shape("M4 3h8q3 0 3.8 7 .2 3-1.8 3-1.5 0-3-2H5q-1.5 2-3 2-2 0-1.8-3Q1 3 4 3z", SLATE)
              + pixels(3, 5, ".#. ### .#.", WHITE) + rect(11, 5, 2, 2, AMBER, 0.6) + rect(9, 7, 2, 2, SKY, 0.6)),
    "college": (shape("M4 8h8v4q-4 3-8 0z", SLATE) + shape("M8 2l8 4-8 4-8-4z", INK) + bars("M14.5 6.5V11", AMBER)
                + rect(13.5, 10, 2, 3, AMBER, 0.7)),
    "shopping": (line("M.7 2h2l2.3 8.5h8", SLATE, 1.2) + shape("M3.5 3H16l-2 6H5z", TEAL)
                 + disc(6, 13.5, 1.5, INK) + disc(12, 13.5, 1.5, INK)),
    "sick": face("#b5dd8a", "#5f9a3a") + EYES + line("M4.5 11l1.75-1.2L8 11l1.75-1.2L11.5 11", INK),
    "sleeping": line("M1.5 7.5h6l-6 7h6", BLUE, 1.7) + line("M10.5 1.5h4l-4 5h4", VIOLET, 1.3),
    "surfing": (turn(30, oval(9, 7, 2.6, 7, ORANGE) + bars("M9 1v12", WHITE), 9, 7)
                + shape("M0 12q2-3 4-1t4 0 4 0 4 0v4H0z", BLUE)),
    "@": line("M10.7 5v4q0 1.7 1.6 1.7 2.2 0 2.2-2.7A6.5 6.5 0 1 0 11 13.8", BLUE, 1.5)
         + line("M10.6 8a2.7 2.7 0 1 1-5.4 0 2.7 2.7 0 0 1 5.4 0", BLUE, 1.5),
    "engineering": turn(45, rect(6.5, 6, 3, 11, SLATE, 1.5)
                        + shape("M6.5 -.3v4h3v-4a4.3 4.3 0 1 1-3 0z", SLATE)),
    "typing": rect(0, 4, 15, 9, SLATE, 1.5) + pixels(2, 6, "#.#.#.#.#.# . #.#.#.#.#.# . ..#######..", WHITE),
    # A lantern, a bowl of rice, a teapot, a fan and a coin.
    "china1": (oval(8, 7, 6.5, 5, RED) + oval(8, 7, 2.5, 5, "none", ORANGE) + rect(5, 1, 6, 2, AMBER)
               + rect(5, 11, 6, 2, AMBER) + rect(7, 13, 2, 3, RED)),
    "china2": (line("M8 6l5-5M10 6.5l5-3.5", BROWN) + shape("M2.5 8.5a5 4 0 0 1 10 0z", WHITE, GREY)
               + shape("M0 8h15q0 4-4 6v1H4v-1Q0 12 0 8z", BLUE)),
    "china3": (line("M12 6.5q3-.5 3 2t-3 3M4 11Q2 10 1.2 6", TEAL, 1.5) + oval(8, 9.5, 5, 4.5, TEAL)
               + rect(5, 13, 6, 1, TEAL) + rect(5, 4, 6, 2, NAVY, 1) + disc(8, 3, 1.2, NAVY)),
    "china4": (shape("M8 14L0 6q8-8 16 0z", PINK) + line("M8 13V3M8 13L4 4M8 13l4-9", WHITE, 0.8)
               + shape("M8 15l-3.5-4.5q3.5-2 7 0z", BROWN)),
    "china5": disc(8, 8, 7.5, AMBER, "#c9850c") + rect(5, 5, 6, 6, WHITE, 0, BROWN),
    # A football, a car and a fir.
    "de1": (disc(8, 8, 7.5, WHITE, INK) + shape("M8 5l2.9 2.1-1.1 3.4H6.2L5.1 7.1z", INK)
            + "".join(turn(angle, bars("M8 5V2", INK) + oval(8, 1.9, 2.2, 1, INK)) for angle in range(0, 360, 72))),
    "de2": (shape("M2.5 7l2-4h6l2.5 4z", RED) + rect(0, 7, 16, 5, RED, 1.5) + shape("M4 7l1.3-3H10l1.7 3z", ICE)
            + disc(4, 12, 2.2, INK) + disc(12, 12, 2.2, INK) + rect(14, 8, 2, 1, YELLOW)),
    "de3": rect(7, 12, 2, 4, BROWN) + shape("M8 0l4 5h-2l3.5 4h-2l3.5 4H1l3.5-4h-2L6 5H4z", GREEN),
    "ru_search": MAGNIFIER,
    "ru_love": heart(),
    "ru_journal": (rect(3, 1, 11, 14, TEAL, 1.5) + rect(7, 4, 5, 3, WHITE)
                   + bars("M1 3.5h4M1 6.5h4M1 9.5h4M1 12.5h4", INK)),
}
