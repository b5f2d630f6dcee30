"""The standard skin: its pictures and its colours."""

import emblems
from draw import *
from motifs import *

_GHOST = "M2.5 14.5V7a5.5 5.5 0 0 1 11 0v7.5l-2.75-2-2.75 2-2.75-2z"
_CHEVRON = line("M6 3.5L10.5 8 6 12.5", BLUE, 2.2)
_UNFOLD = line("M4.5 4.5L8 7.5l3.5-3M4.5 8.5l3.5 3 3.5-3", WHITE, 1.5)
_OPEN_FOLDER = "M3.5 7H16l-2.5 7H1z"
_LEFT_PERSON = move(-2, 0, person())
_HIGH_FOLDER = move(-1, -1, folder())
_CROSS = line("M5.5 5.5l5 5M10.5 5.5l-5 5", WHITE, 1.6)
_QUOTE = shape("M1 3h6v5.5Q7 13 2 13.5v-2Q4 11 4 9H1z", BLUE)


def _open_folder(front, back):
    return shape("M1 3q0-1 1-1h4l2 2h5q1 0 1 1v8l-13 1z", back) + shape(_OPEN_FOLDER, front)


def _message(colour):
    return move(-1, -2, envelope(colour))


STATUSES = {
    "at_home": shape("M8 .5L16 8h-2v7H2V8H0z", BLUE) + rect(6, 9, 4, 6, WHITE),
    "at_work": BRIEFCASE,
    "away": disc(8, 8, 7.5, ORANGE) + disc(8, 8, 5.7, WHITE) + line("M8 4.3V8l2.6 1.6", INK, 1.4),
    "connecting": (bars("M5.5 1v4M10.5 1v4", SLATE, 1.6)
                   + shape("M2 4h12v2h-1v1.5Q13 11 9 12v4H7v-4Q3 11 3 7.5V6H2z", BLUE)),
    "depression": (rect(0, 5, 16, 6, SLATE, 3) + disc(7, 5, 4, SLATE) + disc(11, 6, 3, SLATE)
                   + line("M4.5 12.5l-.8 2.3M8.5 12.5l-.8 2.3M12.5 12.5l-.8 2.3", BLUE, 1.4)),
    "dnd": disc(8, 8, 7.5, RED) + rect(3, 6.5, 10, 3, WHITE, 0.5),
    "evil": (shape("M1 0l5 3h4l5-3v6H1z", RED) + disc(8, 8.5, 7, RED)
             + line("M4 6l2.5 1.7M12 6L9.5 7.7M5 11q3 2.5 6 0", WHITE, 1.4)),
    "freeforchat": move(1, 0, bubble(BLUE) + "".join(rect(x, 6, 2, 2, WHITE, 0.4) for x in (3, 6, 9))),
    "ifa": struck(shape(_GHOST, WHITE, SLATE) + rect(5, 5, 2, 3, SLATE, 0.8)),
    "invisible": shape(_GHOST, SLATE, SLATE) + rect(5, 5, 2, 3, WHITE, 0.8) + rect(9, 5, 2, 3, WHITE, 0.8),
    "lunch": CUTLERY,
    "na": shape("M7.5 1A7 7 0 1 0 15 9 5.7 5.7 0 0 1 7.5 1z", VIOLET),
    "occupied": (line("M8 2l6.5 12h-13z", AMBER, 2) + shape("M8 2l6.5 12h-13z", AMBER)
                 + rect(7, 5, 2, 5, INK) + rect(7, 11, 2, 2, INK)),
    "offline": move(1, 0, bubble(WHITE, GREY) + line("M4.8 4.3l4.4 4.4M9.2 4.3L4.8 8.7", GREY, 1.4)),
    "online": move(1, 0, bubble(GREEN) + line("M3.8 6.7l2.3 2.3 4.2-4.7", WHITE, 1.7)),
}

CONTACT_LIST = {
    "close_all_groups": rect(1, 1, 14, 14, BLUE, 3) + turn(180, _UNFOLD),
    "open_all_groups": rect(1, 1, 14, 14, BLUE, 3) + _UNFOLD,
    "create_new_group": _HIGH_FOLDER + corner(emblems.ADD),
    "delete_group": _HIGH_FOLDER + corner(emblems.REMOVE),
    "rename_group": _HIGH_FOLDER + corner(emblems.PENCIL),
    "move_to_group": _HIGH_FOLDER + corner(emblems.ARROW),
    "delete_contact": _LEFT_PERSON + corner(emblems.REMOVE),
    "rename_contact": _LEFT_PERSON + corner(emblems.PENCIL),
    "group_closed": folder(),
    "group_opened": _open_folder(SKY, BLUE),
    "root_closed": shape("M5 2.5L12.5 8 5 13.5z", NAVY),
    "root_opened": shape("M2.5 5L8 12.5 13.5 5z", NAVY),
    "msg_im": envelope(ORANGE),
    "msg_im_out": _message(BLUE) + corner(emblems.ARROW.replace(GREEN, NAVY)),
    "msg_im_out_ack": _message(BLUE) + corner(emblems.TICK),
    "msg_im_offline": _message(SLATE) + corner(emblems.CLOCK),
    "msg_send": shape("M1 1.5L16 8 1 14.5 2.8 9 10 8 2.8 7z", BLUE),
    "user_dets": PLAIN_CARD + disc(5, 6, 2, BLUE) + shape("M2 12a3 3.2 0 0 1 6 0z", BLUE),
    "history": (line("M2.4 6A6.2 6.2 0 1 1 3 11.5", BLUE, 1.7) + shape("M0 2.5v5h5.5z", BLUE)
                + line("M8.5 4.5v4h3", INK, 1.1)),
    "copy": page(1, 1, 10, 11) + rect(5, 4, 10, 11, ICE, 1, BLUE) + bars("M7 7.5h6M7 9.5h6M7 11.5h4", BLUE),
    "account_settings": SLIDERS,
}

MESSAGE_WINDOW = {
    "background": rect(0, 0, 16, 16, PAPER),
    "quote": _QUOTE + move(8, 0, _QUOTE),
    "reply": shape("M7 1.5v4q8 .5 8.5 9Q12.5 10 7 10v4L.5 7.75z", BLUE),
    "cut": (line("M4.5 1.5l6 9M11.5 1.5l-6 9", SLATE, 1.5) + disc(4, 12, 3, BLUE) + disc(4, 12, 1.5, WHITE)
            + disc(12, 12, 3, BLUE) + disc(12, 12, 1.5, WHITE)),
    "paste": (rect(1, 2, 11, 12, BLUE, 1.5) + rect(4, 1, 5, 3, INK, 1) + page(6, 6, 9, 10)
              + bars("M8 9.5h5M8 11.5h5", GREY)),
    "smiles": SMILEY,
    "clear": (turn(-45, rect(1.5, 4.5, 13, 7, BLUE, 1.2) + rect(1.5, 4.5, 6, 7, ICE, 0.8, BLUE), 8, 7.5)
              + bars("M5 14.5h10", SLATE)),
    "close_tab": (shape("M0 15v-2h1V4q0-2 2-2h10q2 0 2 2v9h1v2z", SLATE) + _CROSS),
    "close_msgwnd": (rect(0, 1, 16, 14, WHITE, 1.5, SLATE) + rect(0, 1, 16, 3, SLATE, 1)
                     + move(0, 1, _CROSS.replace(WHITE, RED))),
    "right_arrow": _CHEVRON,
    "left_arrow": mirror(_CHEVRON),
}

PREFERENCES = {
    "contacts": "".join(disc(3, y, 2, BLUE) + rect(7, y - 1, 8, 2, GREY, 0.5) for y in (3, 8, 13)),
    "events": (disc(8, 13.3, 2, BROWN) + disc(8, 1.8, 1.2, AMBER)
               + shape("M1.5 13v-1Q3 10.5 3 7a5 5 0 0 1 10 0q0 3.5 1.5 5v1z", AMBER)),
    "antispam": (shape("M8 .5Q11 2.5 14.5 2.5 15 12 8 15.7 1 12 1.5 2.5 5 2.5 8 .5z", BLUE)
                 + line("M5 8l2.2 2.2L11 5.7", WHITE, 1.6)),
    "sounds": (shape("M1 5h3l4-3.5v13L4 11H1z", BLUE)
               + line("M10.3 5.5q1.8 2.5 0 5M12.5 3q4 5 0 10", SLATE, 1.3)),
    "interface": (rect(0, 1, 16, 14, WHITE, 1.5, BLUE) + rect(0, 1, 16, 4, BLUE, 1.5) + rect(2, 6, 4, 7, SKY)
                  + rect(7, 6, 7, 3, AMBER) + rect(7, 10, 7, 3, GREEN)),
    "accounts": people(),
    "connection": GLOBE,
}

MISCELLANEOUS = {
    "empty": "",
    "info": disc(8, 8, 7.5, BLUE) + rect(7, 4, 2, 2, WHITE) + rect(7, 7, 2, 5, WHITE),
    "update": "".join(turn(angle, line("M2.3 6.5A6 6 0 0 1 12.5 4", GREEN, 1.9) + shape("M15 1v6H9z", GREEN))
                      for angle in (0, 180)),
    "save_as": (shape("M2 1h10l3 3v10q0 1-1 1H2q-1 0-1-1V2q0-1 1-1z", BLUE) + rect(4, 1, 7, 4, ICE)
                + rect(8, 2, 2, 2, NAVY) + rect(3, 8, 10, 6, WHITE, 0.5) + bars("M5 10.5h6", GREY)),
    "delete": (rect(6, 1, 4, 2, RED, 0.5) + rect(2, 2, 12, 2, RED, 0.7) + rect(3, 5, 10, 10, RED, 1.5)
               + bars("M6.5 7v6M9.5 7v6", WHITE)),
    "warning": turn(45, rect(2, 2, 12, 12, ORANGE, 2)) + rect(7, 4, 2, 5, WHITE) + rect(7, 10, 2, 2, WHITE),
    "open_folder": _open_folder(AMBER, "#c9850c"),
}

MAIN_MENU = {
    "quit": line("M4.5 4A5.8 5.8 0 1 0 11.5 4M8 1.5V8", RED, 2),
    "about": move(1, 0, bubble(BLUE) + rect(6, 2, 2, 2, WHITE) + rect(6, 5, 2, 5, WHITE)),
    "prefs": gear(SLATE),
    "hide_groups": "".join(rect(1, y, 2, 2, BLUE) + rect(5, y, 10, 2, SLATE) for y in (1, 5, 9, 13)),
    "show_groups": (shape("M0 1h3l1 1h4v5H0z", BLUE) + bars("M3.5 7v7.5H7M3.5 10.5H7", GREY)
                    + rect(10, 3, 6, 2, SLATE) + rect(8, 9, 8, 2, SLATE) + rect(8, 13, 8, 2, SLATE)),
    "show_all": people(GREEN, GREY),
    "show_online": move(-2, 0, person(GREEN)) + corner(emblems.TICK),
    "details": _LEFT_PERSON + corner(emblems.LIST),
    "find": MAGNIFIER,
}

FAMILIES = {
    "status": STATUSES,
    "cl": CONTACT_LIST,
    "mw": MESSAGE_WINDOW,
    "pref": PREFERENCES,
    "misc": MISCELLANEOUS,
    "mick": {"tick": line("M2.5 8.5l4 4 7-8.5", GREEN, 2.3)},
    "mmenu": MAIN_MENU,
}

# In the order of the colour file. Every text colour has a contrast of 4.5 or more on what it is drawn on. The menu's
# selection is pale because the icons, many of them blue, are drawn on it.
COLOURS = {
    "account name": NAVY,
    "account button": WHITE,
    "account button gradient": "#e6ecf5",
    "divider, and names that are not in the list": "#5d687d",
    "group name": NAVY,
    "online counter": "#17773f",
    "online": "#16233a",
    "offline": "#56667d",
    "not in list": "#7a5a2b",
    "focus": ICE,
    "focus gradient": "#ebf3fe",
    "focus frame": SKY,
    "incoming header": "#b04e0a",
    "outgoing header": "#1f63c0",
    "message text": "#16233a",
    "custom status text": "#6249b8",
    "selection": BLUE,
    "selected text": WHITE,
    "link": "#1f63c0",
    "history separator": GREY,
    "editing text": "#16233a",
    "labels": "#16233a",
    "menu border": GREY,
    "menu background": WHITE,
    "menu background gradient": "#f1f5fb",
    "menu item": "#16233a",
    "menu caption": NAVY,
    "menu static item": SLATE,
    "menu selected text": "#0f2f61",
    "menu selection": "#c4dcfb",
    "menu checked item": "#dfe3ea",
    "menu separator": MIST,
}


def build(assets):
    target = assets / "Skins" / "RYV PDA skin"
    save_icons(target, {f"ryv_{family}_{name}": picture
                        for family, icons in FAMILIES.items() for name, picture in icons.items()})
    lines = [f"{key}={bytes.fromhex(colour[1:])[::-1].hex().upper()}"
             for key, colour in enumerate(COLOURS.values(), 1)]
    (target / "_colors.ini").write_bytes("\r\n".join(["[RyvColors]", *lines]).encode())
