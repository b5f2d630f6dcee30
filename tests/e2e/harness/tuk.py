"""Steps that the tests of the Tuk account share."""

import re
import subprocess

import pytest
from oscar_server import PASSWORD

from .screen import INPUTS
from .settings import Settings, tuk_account, u8
from .wait import wait_until

# A user's details as servers keep them: as the client that set them sent them, which is UTF-8 for a client of today
# and code page 1251 for an older one, which cannot hold the rocket.
each_kept_encoding = pytest.mark.parametrize("encoding, details", [
    ("utf-8", dict(nick="Ёжик 🚀", first="Привет", last="Ракетов")),
    ("cp1251", dict(nick="Ёжик №1", first="Привет", last="Ракетов")),
], ids=["utf-8", "cp1251"])


def befriend(user, *friends):
    """Puts (user, alias) pairs into the user's new group "Friends"."""
    group = user.add_group("Friends")
    for friend, alias in friends:
        user.add_contact(friend.name, group, alias)


def press_button(ryv, picture):
    """Opens the menu of the status button that shows this picture; contacts may show it too."""
    ryv.tap(ryv.until(lambda screen: next((item for item in screen.of_kind("picture")
                                           if item.text == picture and item.y > screen.height - 60), None), picture))


def go_online(ryv, user):
    press_button(ryv, "tuk_status_offline")
    ryv.tap("Online")
    wait_until(lambda: user.online, "the login")
    ryv.wait_for("ryv_status_online")


def log_in(ryv, server, user, **env):
    ryv.start(Settings(tuk_account(user.name, PASSWORD, server.port), CLColumns=u8(1)), **env)
    go_online(ryv, user)


def wait_for_pictures(ryv, contact, *pictures):
    """Waits until the contact's row shows exactly these of the plug-in's pictures."""

    def shown(screen):
        return sorted(name for name in screen.pictures_beside(contact) if name.startswith("tuk_"))

    ryv.until(lambda screen: shown(screen) == sorted(pictures), f"{pictures} beside {contact}")


def choose(ryv, item, *path):
    """Works the tap-and-hold menu of an item of the list."""
    ryv.hold(item)
    for text in path:
        ryv.tap(text)


def open_tab(ryv, tabs, wanted):
    """Goes to one of a dialog's tabs, of which the strip may show only a few."""
    first = ryv.until(lambda screen: next((item for item in screen.of_kind("text")
                                           if item.text in tabs and item.y > screen.height - 60), None), "the tabs")
    ryv.tap((first.x + 2, first.center[1]))
    steps = list(tabs).index(wanted) - list(tabs).index(first.text)
    ryv.key(*["Right" if steps > 0 else "Left"] * abs(steps))


def assert_fits(screen):
    """No label is cut, and every control lies within the screen's width."""
    for item in screen.of_kind("label", "check", *INPUTS):
        assert not item.cut and 0 <= item.x and item.x + item.width <= screen.width, item


def assert_well_formed(server, user, folder):
    """Has tshark decode every frame that this user's client sent to either server."""
    frames = []
    with server.lock:
        for connection in server.connections:
            data = bytes(connection.received)
            if connection.user is user or (not connection.user and user.name.encode() in data):
                while data:
                    size = 6 + int.from_bytes(data[4:6], "big")
                    frames.append(data[:size])
                    data = data[size:]
    dump, capture = folder / "frames.txt", folder / "frames.pcap"
    dump.write_text("".join(f"000000 {frame.hex(' ')}\n" for frame in frames))
    subprocess.run(["text2pcap", "-q", "-T", "40000,5190", dump, capture], check=True, capture_output=True)
    decoded = subprocess.run(["tshark", "-r", capture, "-d", "tcp.port==5190,aim", "-V"], check=True, text=True,
                             capture_output=True, errors="replace").stdout
    packets = re.split(r"^(?=Frame \d+:)", decoded, flags=re.MULTILINE)[1:]
    assert len(packets) == len(frames) > 0
    for packet in packets:
        assert "Channel ID" in packet and "Malformed" not in packet, packet
