"""Bubbles, the desktop's notifications and the anti-spam bot."""

import json
import subprocess

import pytest

from harness import u8, wait_until
from harness.chat import open_chat, wait_for_log
from harness.xmpp import log_in_to, set_status, wait_for_status
from prosody import jid
from xmpp_party import XmppParty

POP_UP = {"Dont show if active": u8(0)}


class Dunst:
    """A notification daemon on a session bus of its own, which the desktop's programs then use."""

    def __init__(self, desktop):
        self.desktop = desktop
        desktop.start_session_bus()
        (desktop.folder / "dunstrc").write_text("[global]\nmarkup = full\n[urgency_critical]\nformat = critical\n")
        desktop.spawn("dunst", "-config", desktop.folder / "dunstrc", stderr=subprocess.DEVNULL)
        desktop.wait_for_service("org.freedesktop.Notifications")

    def control(self, *command):
        return self.desktop.run("dunstctl", *command).decode()

    def wait_for_count(self, count):
        wait_until(lambda: int(self.control("count", "displayed")) == count, f"{count} notifications")

    def closed(self):
        return [tuple(entry[field]["data"] for field in ("summary", "body", "message"))
                for entry in json.loads(self.control("history"))["data"][0]]


def title_icon(screen):
    return next((item for item in screen.of_kind("picture") if item.y < 20), None)


@pytest.fixture
def carol(prosody, bob):
    prosody.add_user("carol")
    prosody.add_contact("carol", "alice")
    prosody.add_contact("alice", "carol", "<i>Carol</i>", "Friends")
    with XmppParty(prosody.port, "carol") as party:
        yield party


def test_open_on_the_second_bubble_opens_the_second_chat(ryv, prosody, bob, carol):
    log_in_to(prosody, ryv, options=POP_UP, RYV_SCREEN="240x320")
    bob.send_message("alice", "first")
    ryv.wait_for("first")
    carol.send_message("alice", "<b>second</b> &amp;")
    ryv.wait_for("<b>second</b> &amp;")  # Bob's has become a reminder by itself.
    assert [label.text for label in ryv.screen().of_kind("label")] == ["<i>Carol</i>", "<b>second</b> &amp;"]
    ryv.tap("Open")
    ryv.wait_for("Messages")
    wait_for_log(ryv, "<i>Carol</i>", "<b>second</b> &amp;")


def test_open_finds_a_chat_that_was_the_current_one_when_its_message_came(desktop, ryv, prosody, bob, carol):
    log_in_to(prosody, ryv, options={"Show msg": u8(0), "Dont blinking": u8(1)})
    open_chat(ryv, "<i>Carol</i>")
    ryv.key("F1")
    open_chat(ryv, "Bob")
    desktop.focus_elsewhere()
    ryv.until(lambda screen: not screen.active, "the focus to go")
    bob.send_message("alice", "ping")
    wait_for_log(ryv, "Bob", "ping")
    ryv.activate()
    ryv.tap("<i>Carol</i>")
    wait_for_log(ryv)
    ryv.tap(ryv.until(title_icon, "the icon"))
    ryv.tap("Open")
    wait_for_log(ryv, "Bob", "ping")


def test_the_desktop_tells_of_a_message_and_its_action_opens_the_chat(desktop, ryv, prosody, bob):
    desktop.start_window_manager()
    dunst = Dunst(desktop)
    log_in_to(prosody, ryv, options={"Wake up": u8(1)})
    ryv.menu("F1", "Add/find users")  # A menu and its submenu, which must not stay over the chat.
    desktop.run("xdotool", "windowminimize", ryv.screen().window)
    ryv.until(lambda screen: screen.minimized and not screen.active, "the window to go")
    bob.send_message("alice", "<b>psst</b>")
    dunst.wait_for_count(1)
    dunst.control("action")
    ryv.until(lambda screen: screen.active and screen.find("Messages"), "the chat")
    wait_for_log(ryv, "Bob", "<b>psst</b>")
    dunst.wait_for_count(0)
    assert dunst.closed() == [("Bob", "&lt;b&gt;psst&lt;/b&gt;", "critical")]


def test_a_busy_user_is_not_interrupted_and_a_sign_off_is_announced(ryv, prosody, bob):
    log_in_to(prosody, ryv, options={**POP_UP, "Dont show if occupied": u8(1), "Sign on": u8(1), "Sign off": u8(1)})
    assert not ryv.shows("Status"), "those who were online before the login are not announced"
    bob.send_presence(type="unavailable")
    ryv.wait_for_part("[ Bob ]\nOffline")
    ryv.key("F1")

    set_status(ryv, "Occupied")
    wait_for_status(ryv, "occupied")
    bob.send_message("alice", "are you there?")
    icon = ryv.until(title_icon, "the icon")
    assert not ryv.shows("are you there?")
    ryv.tap(icon)
    ryv.wait_for("are you there?")


def test_only_a_stranger_who_answers_the_question_gets_through(ryv, prosody, bob):
    for name in "dave", "eve":
        prosody.add_user(name)
    log_in_to(prosody, ryv, options={"AntispamQuestion": "2 + 2?", "AntispamAnswer": "Четыре", "AntispamConfirm": "Yes"})
    with XmppParty(prosody.port, "dave") as dave, XmppParty(prosody.port, "eve") as eve:
        for stranger in eve, dave:
            stranger.send_message("alice", "hello")
            assert stranger.next_message() == "2 + 2?"
        for text in "five", "Четыре", "buy this":
            eve.send_message("alice", text)
        dave.send_message("alice", "чЕТЫРЕ")
        assert dave.next_message() == "Yes"
        dave.send_message("alice", "it is me")
        ryv.wait_for_part("Not in list")
        ryv.double_tap(ryv.wait_for_part("dave"))
        wait_for_log(ryv, "dave", "it is me")
    ryv.terminate()
    assert [path.name for path in (ryv.folder / "History").iterdir()] == ["Jabber_alice@localhost_dave@localhost.rhf"]


def test_a_request_that_the_bot_held_back_shows_once_its_sender_has_answered(ryv, prosody, bob):
    for name in "dave", "eve":
        prosody.add_user(name)
    log_in_to(prosody, ryv, options={"AntispamQuestion": "2 + 2?", "AntispamAnswer": "four", "AntispamConfirm": "Yes"})
    with XmppParty(prosody.port, "dave") as dave, XmppParty(prosody.port, "eve") as eve:
        for stranger in eve, dave:
            stranger.send_presence("alice", type="subscribe")
            assert stranger.next_message() == "2 + 2?"
        for text in "five", "four":
            eve.send_message("alice", text)
        eve.sync()
        dave.send_message("alice", "FOUR")
        assert dave.next_message() == "Yes"

        ryv.double_tap(ryv.wait_for_part("dave"))
        ryv.wait_for_part("Authorization request")
        ryv.menu("F2", "Authorization", "Accept")
        wait_until(lambda: dave.roster().get(jid("alice"), (None, None, None))[2] == "to", "the subscription")
        ryv.key("Escape")
        ryv.wait_for("dave")
        assert not ryv.shows("eve")
