"""An XMPP account against Prosody: from the dialogs to a conversation."""

import re

import pytest

from harness import Settings, u8, wait_until, xmpp_account
from harness.chat import history_of, log_text, open_chat
from harness.history import NOTICE, RECEIVED, SENT, read_history
from harness.xmpp import log_in_to, set_status, start_with, wait_for_contact, wait_for_status
from prosody import DOMAIN, PASSWORD, Prosody
from relay import Relay
from xmpp_party import XmppParty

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


def test_a_message_larger_than_the_server_takes_may_not_have_been_delivered_for_its_reason(ryv):
    # The server counts what it has read of a stanza that has not ended, so the text must be over the limit after a
    # read or two.
    text = "ж" * 15000
    notice = "The message may not have been delivered: XML stanza is too big"
    with Prosody(stanza_size_limit=10000) as prosody:
        prosody.befriend("alice", "bob")
        with XmppParty(prosody.port, "bob") as bob:
            log_in_to(prosody, ryv)
            open_chat(ryv, "Bob")
            for start in range(0, len(text), 2000):
                ryv.type(text[start:start + 2000])
            ryv.key("Return")
            ryv.until(lambda screen: notice in log_text(screen), "the notice")
            wait_for_status(ryv, "offline")
            assert 'the server ended the stream with policy-violation ("XML stanza is too big")' in ryv.stderr
            ryv.terminate()
            assert not [stanza for stanza in bob.take_all() if stanza.name == "message"]
    sent, (kind, told, _) = read_history(history_of(ryv, "bob"))
    assert (sent, kind, told) == ((SENT, text), NOTICE, notice)
    ryv.start()
    open_chat(ryv, "Bob")
    ryv.until(lambda screen: notice in log_text(screen), "the notice after a restart")


@pytest.mark.parametrize("end", ["offline", "quit"])
def test_a_message_that_the_server_has_confirmed_is_not_told(ryv, prosody, bob, end):
    with Relay(prosody.port, records=True) as relay:
        ryv.start(Settings(xmpp_account("alice", PASSWORD, relay.port, False)), SSL_CERT_FILE=prosody.certificate)
        set_status(ryv, "Online")
        wait_for_contact(ryv, "Bob", "online")
        open_chat(ryv, "Bob")
        ryv.type("hello")
        ryv.key("Return")
        assert bob.next_message() == "hello"
        asked = wait_until(lambda: re.search(rb"<iq type='get' to='localhost' id='(ryv_\d+)'><ping", relay.passed()[0]),
                           "the question")[1]
        wait_until(lambda: re.search(rb"<iq[^>]* id=['\"]" + asked + rb"['\"]", relay.passed()[1]), "the answer")
        # Behind the answer on the same stream.
        bob.send_message("alice", "got it")
        ryv.until(lambda screen: "got it" in log_text(screen), "Bob's reply")
        if end == "offline":
            ryv.tap("Minimize")
            set_status(ryv, "Offline")
            wait_for_status(ryv, "offline")
        # The road of Quit.
        ryv.terminate()
    assert read_history(history_of(ryv, "bob")) == [(SENT, "hello"), (RECEIVED, "got it")]
