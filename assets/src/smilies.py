"""The standard smilies, 20 x 20."""

import subprocess
import tempfile
from pathlib import Path

from PIL import Image

from draw import *
from motifs import heart

SIZE = 20
DARK = "#5a3410"


def head(fill=YELLOW, edge="#d9950f"):
    return disc(10, 10, 9, fill, edge)


def stroke(path, width=1.2):
    return line(path, DARK, width)


def both(left):
    return left + mirror(left, SIZE)


def tear(x, y):
    return move(x, y, shape("M0 0q2.2 3 1.6 4.2a1.75 1.75 0 0 1-3.2 0Q-2.2 3 0 0z", BLUE))


def small_heart(x, y, scale):
    return move(x - 8 * scale, y - 8 * scale, heart(), scale)


HEAD = head()
LEFT_EYE = rect(6, 6, 2, 3, DARK, 0.8)
EYES = both(LEFT_EYE)
HAPPY_EYES = both(stroke("M5.3 8.2Q7 5.5 8.7 8.2"))
SHUT_EYES = both(stroke("M5.3 8Q7 9.8 8.7 8"))
CROSS_EYES = both(stroke("M5 5.8l3.5 2") + rect(6, 7, 2, 3, DARK, 0.8))
SMILE = stroke("M6 12q4 4.5 8 0")
FROWN = stroke("M6.7 14.5q3.3-3.5 6.6 0")
FLAT = stroke("M7 13.5h6")
GRIN = shape("M5 11h10a5 5.5 0 0 1-10 0z", DARK) + rect(6, 11.5, 8, 1.5, WHITE)
GLASSES = both(shape("M3 6h6.5v2q0 3-3 3T3 8z", INK)) + rect(2, 6, 16, 1, INK)


def wide_eyes(x=0, y=0):
    return "".join(disc(centre, 7.5, 2.4, WHITE) + disc(centre + x, 7.5 + y, 1.2, DARK) for centre in (7, 13))


def laugh(lift):
    mouth = shape("M5 10.5h10a5 6 0 0 1-10 0z", DARK) + oval(10, 14.8, 2.6, 1.4, PINK)
    return HEAD + move(0, -lift, HAPPY_EYES + mouth) + both(tear(2.2, 8 + lift))


def angel(lift):
    return HEAD + move(0, 1, HAPPY_EYES) + SMILE + line(f"M4 {3 - lift}a6 1.6 0 1 0 12 0 6 1.6 0 1 0-12 0", BLUE, 1.2)


def tongue(length):
    return HEAD + EYES + rect(8, 12, 5, length, RED, 2) + rect(8, 12, 5, 2, RED) + stroke("M6 12.5h8")


def kiss(x, y, scale):
    return (HEAD + LEFT_EYE + stroke("M11.5 8q1.5-1.5 3 0M9 11.3q3.2.9.3 2.1 2.9 1.2-.3 2.1")
            + small_heart(x, y, scale))


def asleep(lift):
    letter = halo(pixels(14, 3 - lift, "##### ...#. ..#.. .#... #####", BLUE))
    return HEAD + move(0, 1, SHUT_EYES) + oval(10, 14, 1.4, 1 + lift / 3, DARK) + letter


def blush(colour):
    return HEAD + both(oval(5, 11.5, 2.3, 1.7, colour)) + SHUT_EYES + stroke("M8 13.5q2 1.7 4 0")


def angry(fill):
    return head(fill, "#c03a2b") + CROSS_EYES + FROWN


def party(step):
    hat = shape("M2 7.5L1 0l8 2z", VIOLET) + line("M2.2 3.7l2.5-2", YELLOW)
    confetti = rect(16, 1 + step, 2, 2, RED) + rect(18, 14 - step, 2, 2, BLUE) + rect(0, 14 + step, 2, 2, GREEN)
    return HEAD + move(0, 1, HAPPY_EYES + move(0, -0.5, GRIN)) + hat + confetti


THUMB = (shape("M6.5 9.5q3-2.5 3.5-7 3-.5 2.5 3l-.5 3h4.5q1.5.3 1 2.5l-1.3 5q-.4 1.5-2 1.5H6.5z", YELLOW, "#c9850c")
         + rect(2, 9, 4, 9, BLUE, 1))
ROSE = (line("M10 10v8.5", GREEN, 1.6) + shape("M10 17q0-5 6-5-.5 5-6 5zM10 15q0-3.5-5-3.5.5 3.5 5 3.5z", GREEN)
        + shape("M5 2l3 1 2-2 2 2 3-1q1 9-5 9T5 2z", RED) + line("M7 4q4 1.5 4 6M13 4l-3 2", "#a52525"))

# Name, codes, and a picture or (picture, milliseconds) frames. Codes are looked for in this order, so one that
# contains another comes before it. The first code of a row is the one that the picker inserts. Codes that are
# common inside links (":/", ":p", ":o", "=D", "8)") are left out.
SMILIES = [
    ("laugh", ":-)) :)) *LOL*", [(laugh(0), 200), (laugh(1), 200)]),
    ("angel", "O:-) O:)", [(angel(0), 600), (angel(0.7), 600)]),
    ("devil", ">:-) ]:-> >:)", both(shape("M1 0l6 3-4 4z", RED)) + head("#b79cf0", VIOLET) + CROSS_EYES + SMILE),
    ("angry", ">:-( >:(", [(angry("#f7935e"), 700), (angry("#f2705b"), 400)]),
    ("smile", ":-) :)", HEAD + EYES + SMILE),
    ("wink", ";-) ;)", [(HEAD + LEFT_EYE + stroke("M11.3 8q1.7-1.7 3.4 0") + SMILE, 1400),
                        (HEAD + EYES + SMILE, 500)]),
    ("grin", ":-D :D", HEAD + EYES + GRIN),
    ("sad", ":-( :(", HEAD + EYES + FROWN),
    ("tongue", ":-P :-p :P", [(tongue(5), 900), (tongue(6), 300)]),
    ("cool", "8-) B-)", HEAD + GLASSES + stroke("M7 14q4 2 6.5-1")),
    ("cry", ":'-( :'(", [(HEAD + SHUT_EYES + FROWN + tear(14.5, y), 300) for y in (9, 11, 13)]),
    ("surprised", ":-O :-o =-O", HEAD + wide_eyes() + oval(10, 14, 2, 2.5, DARK)),
    ("kiss", ":-* :*", [(kiss(15, 14, 0.4), 400), (kiss(16, 13, 0.5), 300), (kiss(16, 11, 0.55), 700)]),
    ("blush", ":-[ :-$", [(blush("#fba86a"), 500), (blush("#f7756b"), 1200)]),
    ("neutral", ":-| :|", HEAD + EYES + FLAT),
    ("doubtful", ":-\\", HEAD + EYES + stroke("M7 12.5l6 2")),
    ("confused", ":-S :-s", HEAD + wide_eyes(0, 0.5) + stroke("M6 14q2-2.5 4-.5t4-.5")),
    ("silent", ":-X :-x", HEAD + EYES + bars("M6 13.5h8M7.5 12v3M10 12v3M12.5 12v3", DARK)),
    ("sick", ":-! *SICK*", head("#b5dd8a", "#5f9a3a") + both(stroke("M5.5 6l2.5 1.5L5.5 9"))
     + stroke("M6 14l2-1.5 2 1.5 2-1.5 2 1.5")),
    ("in_love", "*LOVE*", [(HEAD + both(small_heart(6.5, 7.5, scale)) + SMILE, 400) for scale in (0.38, 0.48)]),
    ("sleepy", "|-) *SLEEP*", [(asleep(lift), 500) for lift in (0, 1, 2)]),
    ("thinking", ":-? *THINK*", [(HEAD + wide_eyes(x, -0.9) + stroke("M8 14l4.5-.8"), 900) for x in (0.9, -0.9)]),
    ("crazy", "%-) *CRAZY*", [(HEAD + turn(angle, disc(7, 7.5, 2.6, WHITE) + disc(7, 6.3, 1.2, DARK), 7, 7.5)
                               + turn(-angle, disc(13, 7.5, 2.6, WHITE) + disc(13, 8.7, 1.2, DARK), 13, 7.5)
                               + SMILE, 200) for angle in (0, 90, 180, 270)]),
    ("party", "*PARTY*", [(party(step), 300) for step in (0, 1, 2)]),
    ("yes", "*YES* *OK*", THUMB),
    ("no", "*NO*", turn(180, THUMB, 10, 10)),
    ("heart", "*HEART* <3", [(small_heart(10, 10, 1.25), 700), (small_heart(10, 10, 1.05), 200)]),
    ("rose", "@}->-- *ROSE*", ROSE),
]


def _matted(picture):
    """A GIF pixel is opaque or absent, so soft edges are blended with the windows' background."""
    drawn = render(picture, SIZE)
    frame = Image.alpha_composite(Image.new("RGBA", drawn.size, PAPER), drawn)
    frame.putalpha(drawn.getchannel("A").point(lambda alpha: 255 if alpha >= 64 else 0))
    return frame


def _save_gif(path, frames):
    with tempfile.TemporaryDirectory() as scratch:
        command = ["convert", "-dispose", "background", "-loop", "0"]
        for number, (picture, milliseconds) in enumerate(frames):
            png = Path(scratch) / f"{number}.png"
            _matted(picture).save(png)
            command += ["-delay", str(milliseconds // 10), png]
        subprocess.run([*command, "-strip", path], check=True)


def _check_order():
    codes = [code for _, row, _ in SMILIES for code in row.split()]
    for position, code in enumerate(codes):
        hidden = [later for later in codes[position + 1:] if code in later]
        if hidden:
            raise ValueError(f"{code} would be found inside {hidden}")


def build(assets):
    _check_order()
    target = assets / "Smilies" / "RYV PDA smilies"
    target.mkdir(parents=True, exist_ok=True)
    # Lines and files are paired by position, so a left-over file would shift every smiley after it.
    for old in target.glob("*.gif"):
        old.unlink()
    for number, (name, _, frames) in enumerate(SMILIES, 1):
        _save_gif(target / f"{number:02}_{name}.gif", [(frames, 0)] if isinstance(frames, str) else frames)
    (target / "_define.ini").write_bytes("".join(codes.replace(" ", ",") + "\r\n" for _, codes, _ in SMILIES).encode())
