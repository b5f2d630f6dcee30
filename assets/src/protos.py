"""The plug-ins' pictures. A status is a speech bubble with the service's letter, and an emblem in its corner."""

import emblems
from draw import *
from moods import MOODS
from motifs import *

# Prefix of the status pictures, name in the badge's file, letter, colour of the badge.
_XMPP_KINDS = [
    ("dov", "xmpp", "J", ORANGE),
    ("ryvdov", "ryv", "R", BLUE),
    ("yandex", "yandex", "Y", VIOLET),
    ("google", "google", "G", TEAL),
    ("lj", "lj", "L", BROWN),
]

_KEY = disc(4, 4, 4, ORANGE) + disc(4, 4, 1.6, WHITE) + shape("M7 2h9v4h-2V4h-1v2h-2V4H7z", ORANGE)
_SHUT_EYE = line("M1.5 6q6.5 7 13 0M3.5 8L2 10.5M6.3 9.5L5.7 12M9.7 9.5l.6 2.5M12.5 8l1.5 2.5", SLATE, 1.5)


def _lettered(name, fill, edge=None):
    return bubble(fill, edge) + letter(name, 4, 3, edge or WHITE)


def _marked(name, emblem, fill, edge=None):
    """The letter moves out of the emblem's way."""
    return bubble(fill, edge) + letter(name, 2, 2, edge or WHITE, small=True) + corner(emblem)


def _badge(name, colour):
    return rect(1, 1, 14, 15, colour, 3) + letter(name, 5, 5, WHITE)


def _online(name):
    return _lettered(name, GREEN)


def _offline(name):
    return _lettered(name, WHITE, GREY)


def _connecting(name):
    return _marked(name, emblems.HOURGLASS, ICE, BLUE)


def _invisible_for_all(name):
    return dashed(_marked(name, emblems.GHOST, WHITE, GREEN))


def _not_in_list(name):
    return _marked(name, emblems.QUESTION, WHITE, GREY)


def _authorization(prefix):
    return {
        f"{prefix}_authorization_required": PADLOCK,
        f"{prefix}_authorization_request": _KEY + corner(emblems.QUESTION),
        f"{prefix}_authorization_accept": _KEY + corner(emblems.TICK),
        f"{prefix}_authorization_decline": _KEY + corner(emblems.REMOVE),
    }


def _tuk():
    high_eye = move(0, -2.5, eye(), 13 / 16)
    icons = {
        "status_offline": _offline("T"),
        "status_aim_offline": _offline("A"),
        "status_connecting": _connecting("T"),
        "status_online": _online("T"),
        "status_ryv_online": _lettered("R", BLUE),  # told apart even when a layer hides half of the letter
        "status_aim_online": _online("A"),
        "status_ifa": _invisible_for_all("T"),
        "status_not_in_list": _not_in_list("T"),
        "status_aim_not_in_list": _not_in_list("A"),
        "priv_st_vis4all": eye(),
        "priv_st_vis4vis": high_eye + corner(emblems.TICK),
        "priv_st_vis4all_except_invis": high_eye + corner(emblems.EXCEPT),
        "priv_st_vis4cl": high_eye + corner(emblems.LIST),
        "priv_st_invis4all": struck(eye(SLATE)),
        "in_vislist": eye(GREEN),
        "in_invislist": _SHUT_EYE,
        "in_ignorelist": bubble(GREY) + bars("M3 3.5h8M3 5.5h4", WHITE) + corner(emblems.BAN),
        "add_contact": move(-2, 0, person()) + corner(emblems.ADD),
        "add_to_vis": high_eye.replace(BLUE, GREEN) + corner(emblems.LIST),
        "add_to_invis": move(0, -4, _SHUT_EYE) + corner(emblems.LIST),
        "add_to_ignore": move(-2, 0, person(GREY)) + corner(emblems.BAN),
        "proto": _badge("T", GREEN),
        "opt_connect": GLOBE,
    }
    # These are layers: the contact list draws them over one of the three "online" bubbles.
    icons |= {f"status_{status}": corner(emblem) for status, emblem in emblems.STATUSES.items()}
    icons |= {f"xstatus_{name}": picture for name, picture in MOODS.items()}
    return {f"tuk_{name}": picture for name, picture in icons.items()} | _authorization("tuk")


def _jabber():
    icons = {"dov_opt_expert": SLIDERS} | _authorization("dov")
    for prefix, kind, name, colour in _XMPP_KINDS:
        statuses = {
            "offline": _offline(name),
            "connecting": _connecting(name),
            "online": _online(name),
            "ifa": _invisible_for_all(name),
            "notinlist": _not_in_list(name),
        }
        statuses |= {status: _marked(name, emblem, GREEN) for status, emblem in emblems.STATUSES.items()}
        icons |= {f"{prefix}_status_{status}": picture for status, picture in statuses.items()}
        icons[f"dov_proto_{kind}"] = _badge(name, colour)
    return icons


def build(assets):
    save_icons(assets / "protos" / "Tuk", _tuk())
    save_icons(assets / "protos" / "Jabber", _jabber())
