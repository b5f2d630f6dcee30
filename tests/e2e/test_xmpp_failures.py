"""An XMPP account when the login fails, the connection ends, or a stranger means harm."""

import pytest

from harness import u8, wait_until
from harness.xmpp import log_in_to, set_status, start_with, wait_for_contact, wait_for_status
from loopback import make_certificate
from prosody import PASSWORD
from xmpp_party import XmppParty

both_ways = pytest.mark.parametrize("ssl", [False, True], ids=["plain", "tls"])


@both_ways
def test_a_wrong_password_leaves_the_account_offline(ryv, prosody, bob, ssl):
    start_with(prosody, ryv, ssl, password="wrong")
    left = prosody.log().count("Client disconnected")
    set_status(ryv, "Online")
    wait_until(lambda: prosody.log().count("Client disconnected") > left, "the client to leave")
    wait_for_status(ryv, "offline")
    assert not ryv.shows("Bob")


def test_a_certificate_that_is_not_trusted_is_refused(ryv, prosody, bob, tmp_path):
    start_with(prosody, ryv, ssl=True, SSL_CERT_FILE=make_certificate(tmp_path, "localhost")[0])
    set_status(ryv, "Online")
    wait_until(lambda: "certificate" in ryv.stderr, "the refusal")
    wait_for_status(ryv, "offline")
    assert "Authenticated as alice" not in prosody.log()


@both_ways
def test_conflict_coming_back_and_quitting_online(ryv, prosody, bob, ssl):
    log_in_to(prosody, ryv, ssl=ssl)
    with XmppParty(prosody.port, "alice", resource="Ryv PDA"):
        wait_for_status(ryv, "offline")
        wait_for_contact(ryv, "Bob", "offline")
    for caption in ["Online", "Offline", "Online", "Offline", "Away"]:
        set_status(ryv, caption)
    bob.next_presence("alice", "away")
    wait_for_contact(ryv, "Bob", "online")
    ryv.quit()


@both_ways
def test_a_stranger_forges_nothing(ryv, prosody, bob, ssl):
    prosody.add_user("mallory")
    log_in_to(prosody, ryv, ssl=ssl, options={"AntispamEnable": u8(0)})
    forged = "<message from='bob@localhost'><body>forged</body></message>"
    with XmppParty(prosody.port, "mallory") as mallory:
        to = "to='alice@localhost/Ryv PDA'"
        for stanza in [f"<message {to} pad='{'x' * 1100}'>{forged}</message>",
                       f"<message {to}><message pad='{'x' * 1100}'><a/></message>{forged}</message>",
                       f"<message {to}>{'<a>' * 150}{'</a>' * 150}</message>",
                       f"<message {to}><{'n' * 50}>x</{'n' * 50}></message>",
                       f"<iq {to} type='set' id='1'><query xmlns='jabber:iq:roster'>"
                       "<item jid='forged@localhost' subscription='both'/></query></iq>",
                       f"<message {to}><x xmlns='ryv:x:gotaccount'/></message>"]:
            mallory.send_raw(stanza)
        mallory.send_raw(f"<message {to}><body>last</body><addresses xmlns='http://jabber.org/protocol/address'>"
                         "<address type='ofrom' jid='bob@localhost'/></addresses></message>")
        ryv.wait_for("mallory")
        assert mallory.roster() == {}
    ryv.terminate()
    stored = b"".join(file.read_bytes() for file in ryv.folder.glob("History/**/*") if file.is_file())
    assert b"last" in stored and b"forged" not in stored and b"bob" not in stored


def test_a_password_stored_in_the_clear_is_protected_and_still_logs_in(alice):
    alice.terminate()
    assert PASSWORD.encode() not in (alice.folder / "settings.ryv").read_bytes()
    alice.start()
    set_status(alice, "Online")
    wait_for_contact(alice, "Bob", "online")
