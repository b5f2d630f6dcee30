"""The message window in a conversation, with real servers behind it."""

import os
import re

from harness import wait_until
from harness.chat import chat_input, log_items, open_chat, wait_for_log
from harness.history import RECEIVED, SENT, read_history
from harness.tuk import befriend, log_in
from harness.xmpp import log_in_to, set_status, wait_for_status
from oscar_party import OscarParty


def test_text_of_every_kind_shows_and_a_link_opens_whole(ryv, prosody, bob, tmp_path):
    opener, opened = tmp_path / "xdg-open", tmp_path / "opened"
    opener.write_text(f'#!/bin/sh\nprintf "%s|" "$@" > {opened}\n')
    opener.chmod(0o755)
    log_in_to(prosody, ryv, PATH=f"{tmp_path}:{os.environ['PATH']}")
    open_chat(ryv, "Bob")

    ryv.type("Привет 😀")
    ryv.key("Return")
    assert bob.next_message() == "Привет 😀"
    bob.send_message("alice", "one :-) two\nthree")
    wait_for_log(ryv, "I", "Привет 😀", "Bob", "one", "two", "three")

    link = "www.example.org/$(touch${IFS}x)/'" + "path/" * 15 + "end"
    bob.send_message("alice", link)
    ryv.tap(re.compile("path/path"))
    wait_until(lambda: opened.exists() and opened.read_text() == f"http://{link}|", "the link to open")

    bob.send_message("alice", "<" + "w" * 9998 + ">")
    ryv.wait_for_part("w>")
    screen = ryv.screen()
    assert all(item.x + item.width < screen.width for item in log_items(screen))


def test_copy_and_quote(alice, bob, desktop):
    open_chat(alice, "Bob")
    bob.send_message("alice", "first\nsecond")
    first, second = alice.wait_for_part("first"), alice.wait_for("second")
    alice.drag((first.x, first.center[1]), (200, second.center[1]))
    for item, expected in ("Copy", "first\nsecond"), ("Copy all", " Bob: first\nsecond"):
        alice.hold(second)
        alice.tap(item)
        assert desktop.clipboard() == expected
    alice.hold(second)
    alice.tap("Quote")
    alice.tap("ryv_cl_msg_send")
    assert bob.next_message() == "> first\n> second"


def test_offline_the_input_keeps_its_text(alice):
    set_status(alice, "Offline")
    wait_for_status(alice, "offline")
    open_chat(alice, "Bob")
    alice.type("later")
    alice.key("Return")
    assert chat_input(alice).text == "later"
    wait_for_log(alice)


def test_an_acknowledgement_changes_the_icon_and_any_name_stays_inside_the_history_folder(ryv, oscar):
    me, friend, climber = (oscar.add_user(name) for name in ("100001", "100002", "../../x"))
    befriend(me, (friend, "Ann"), (climber, "Climber"))
    with OscarParty(oscar.port, friend.name) as ann, OscarParty(oscar.port, climber.name) as other:
        log_in(ryv, oscar, me)
        ryv.until(lambda screen: "tuk_status_online" in screen.pictures_beside("Ann"), "Ann to be online")
        open_chat(ryv, "Ann")
        ryv.type("hello")
        ryv.key("Return")
        message = ann.next_message()
        ryv.until(lambda screen: screen.pictures_beside("hello") == ["ryv_cl_msg_im_out"], "the sent line")
        ann.acknowledge(message)
        ryv.until(lambda screen: screen.pictures_beside("hello") == ["ryv_cl_msg_im_out_ack"], "the new icon")

        other.say(me.name, "up")
        escaped = ryv.folder / "History/Tuk_100001_..%2F..%2Fx.rhf"
        wait_until(escaped.exists, "the history file")
        ryv.terminate()
    assert read_history(escaped) == [(RECEIVED, "up")]
    assert read_history(ryv.folder / "History/Tuk_100001_100002.rhf") == [(SENT, "hello")]


def test_a_name_stays_level_with_a_text_that_holds_a_smiley(alice, bob):
    open_chat(alice, "Bob")
    bob.send_message("alice", "plain")
    bob.send_message("alice", "smiling :-)")
    alice.wait_for_part("smiling")
    rows = [item.y for item in log_items(alice.screen()) if item.text.strip() in ("Bob", "plain", "smiling")]
    assert abs((rows[3] - rows[2]) - (rows[1] - rows[0])) <= 1
