"""An XMPP account against Prosody: from the dialogs to a conversation."""

import re

import pytest

from harness import u8
from harness.chat import history_of, log_text, open_chat
from harness.history import SENT, read_history
from harness.xmpp import log_in_to, set_status, start_with, wait_for_contact, wait_for_status
from prosody import DOMAIN, PASSWORD, Prosody

both_ways = pytest.mark.parametrize("ssl", [False, True], ids=["plain", "tls"])


@both_ways
def test_an_account_made_through_the_dialogs_logs_in_and_chats(ryv, prosody, bob, ssl):
    ryv.start(SSL_CERT_FILE=prosody.certificate)
    ryv.tap("Add")
    ryv.tap("XMPP(Jabber)")
    ryv.fill("Account", "alice")
    ryv.fill("Password", PASSWORD)
    ryv.check("Save password")
    ryv.fill("Server", DOMAIN)
    ryv.check("Use SSL", ssl)
    ryv.fill("Port", prosody.tls_port if ssl else prosody.port)
    ryv.tap("OK")
    ryv.wait_for_part("alice@localhost")
    ryv.tap("OK")
    set_status(ryv, "Online")
    wait_for_contact(ryv, "Bob", "online")
    ryv.wait_for_part("Friends")

    ryv.double_tap("Bob")
    ryv.tap(ryv.until(lambda screen: screen.of_kind("edit"))[0])
    ryv.type("Привет <& 😀\nsecond line")
    ryv.key("Return")
    assert bob.next_message() == "Привет <& 😀\nsecond line"
    bob.send_message("alice", "Здравствуй\n<&😀>")
    ryv.wait_for_part("Здравствуй")
    ryv.wait_for_part("<&😀>")

    ryv.terminate()
    bob.next_presence("alice", "unavailable")
    assert PASSWORD.encode() not in (ryv.folder / "settings.ryv").read_bytes()


@both_ways
def test_every_status_shows_at_both_ends(ryv, prosody, bob, ssl):
    log_in_to(prosody, ryv, ssl=ssl)
    statuses = [("Free for chat", "free4chat"), ("Evil", "evil"), ("Depression", "depression"), ("@ Home", "at_home"),
                ("@ Work", "at_work"), ("Lunch", "lunch"), ("Away", "away"), ("Not available", "na"),
                ("Occupied", "occupied"), ("Do not disturb", "dnd"), ("Online", "online")]

    def content(presence):
        return re.sub("</?presence[^>]*>|<delay[^>]*>", "", str(presence))

    shown = content(bob.next_presence("alice", "available"))
    for caption, picture in statuses:
        set_status(ryv, caption)
        wait_for_status(ryv, picture)
        # Bob takes on what he is told.
        shown = content(bob.take(lambda stanza: stanza["from"].user == "alice" and content(stanza) not in ("", shown)))
        bob.send_raw(f"<presence>{shown}</presence>")
        wait_for_contact(ryv, "Bob", picture)
    set_status(ryv, "Offline")
    wait_for_contact(ryv, "Bob", "offline")


@both_ways
def test_an_offline_message_keeps_its_time(ryv, prosody, bob, ssl):
    prosody.keep_message("alice", "bob", "long ago", "2007-06-24T10:15:30Z")
    start_with(prosody, ryv, ssl, options={"MWShowTime": u8(1)}, TZ="Asia/Tokyo")
    set_status(ryv, "Online")
    ryv.double_tap("Bob")
    ryv.wait_for_part("long")
    ryv.wait_for_part("19:15")


def test_a_message_that_the_server_returns_shows_as_not_delivered(ryv):
    with Prosody(keeps_offline_messages=False) as prosody:
        prosody.befriend("alice", "bob")
        start_with(prosody, ryv)
        set_status(ryv, "Online")
        wait_for_contact(ryv, "Bob", "offline")
        open_chat(ryv, "Bob")
        ryv.type("are you there?")
        ryv.key("Return")
        shown = ryv.until(lambda screen: "not delivered" in log_text(screen).lower() and log_text(screen), "the notice")
        assert "not delivered: The contact cannot receive messages" in shown, shown
        ryv.terminate()
    sent, told = read_history(history_of(ryv, "bob"))
    assert sent == (SENT, "are you there?")
    assert "not delivered: The contact cannot receive messages" in told[1], told
