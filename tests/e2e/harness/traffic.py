"""A contact on each network who writes and changes status without a pause.

Every message has a text of its own, such as "Ann-17", and asks the program to confirm it.
"""

import contextlib
import itertools
import threading

import oscar_server
import oscar_wire as wire
import prosody
from oscar_party import OscarParty
from prosody import jid
from xmpp_party import XmppParty

from .settings import TUK, XMPP, tuk_account, xmpp_account
from .wait import wait_until

# So many contacts that a login takes a while.
IDLE_CONTACTS = 100


class Talker:
    """`confirmed` holds the texts that the program has said it received; `heard`, those that it sent."""

    def __init__(self, dice):
        self._dice = dice
        self._numbers = itertools.count(1)
        self._thread, self._listening = None, threading.Lock()
        self.confirmed, self.heard = set(), set()

    def start(self):
        self._party = self._log_in().__enter__()
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._talk, daemon=True)
        self._thread.start()

    def stop(self):
        if self._thread:
            self._stop.set()
            self._thread.join()
            self._thread = None
            self._party.__exit__()

    def expect_message(self):
        """A condition that gives a text that was written after this call, once it has been confirmed."""
        first = next(self._numbers)
        return lambda: next((text for text in list(self.confirmed) if number_of(text) > first), None)

    def wait_until_heard(self):
        return wait_until(self.expect_message(), f"a message of {self.alias}'s to arrive")

    def catch_up(self):
        """Once the program has ended, counts what it sent last."""
        wait_until(lambda: not self.sees_me, "the server to see the program leave")
        self._listen()

    def _talk(self):
        # Its server may be killed at any moment.
        with contextlib.suppress(OSError):
            while not self._stop.wait(self._dice.uniform(0, 0.1)):
                self._listen()
                if self.sees_me:
                    self._say([f"{self.alias}-{next(self._numbers)}" for _ in range(self._dice.randint(1, 12))])
                    self._change_status()

    def _listen(self):
        with self._listening:
            self._read_inbox()


def number_of(text):
    return int(text.partition("-")[2])


class TukTalker(Talker):
    alias, kind, me, address = "Ann", TUK, "100001", "100002"
    history_name, offline = f"Tuk_{me}_{address}.rhf", "tuk_status_offline"

    def __init__(self, dice, server, relay):
        super().__init__(dice)
        self.server, self.relay = server, relay
        self._texts = {}
        server.redirect_port = relay.port
        server.add_user(self.address)
        self.user = server.add_user(self.me)
        self.user.add_contact(self.address, self.user.add_group("Tuk friends"), self.alias)
        crowd = self.user.add_group("Crowd")
        for number in range(IDLE_CONTACTS):
            self.user.add_contact(str(200000 + number), crowd)

    @property
    def account(self):
        return tuk_account(self.me, oscar_server.PASSWORD, self.relay.port)

    @property
    def sees_me(self):
        return self.user.online

    def start_server(self):
        self.server.start()

    def _log_in(self):
        return OscarParty(self.server.port, self.address)

    def _say(self, texts):
        for text in texts:
            with self._listening:
                self._texts[self._party.say(self.me, text, channel=2)] = text

    def _change_status(self):
        self._party.send(0x01, 0x1E, wire.tlv(6, bytes([0, 0, 0, self._dice.choice([0x00, 0x01, 0x05, 0x20])])))

    def _read_inbox(self):
        while not (answers := self._party.received(0x04, 0x0B)).empty():
            self.confirmed.add(self._texts[answers.get()[:8]])
        while not self._party.received(0x04, 0x07).empty():
            self.heard.add(self._party.next_message().text)


class XmppTalker(Talker):
    alias, kind, me, address = "Bob", XMPP, jid("alice"), jid("bob")
    history_name, offline = f"Jabber_{me}_{address}.rhf", "dov_status_offline"

    def __init__(self, dice, server, relay):
        super().__init__(dice)
        self.server, self.relay = server, relay
        self.sees_me = False
        self._secure = dice.random() < 0.5
        self._aim_relay()
        server.befriend("alice", "bob", "XMPP friends")
        for number in range(IDLE_CONTACTS):
            server.add_contact("alice", f"idle{number}", group="Crowd", subscription="none")

    @property
    def account(self):
        return xmpp_account("alice", prosody.PASSWORD, self.relay.port, self._secure)

    def start_server(self):
        self.server.start()
        self._aim_relay()

    def _aim_relay(self):
        self.relay.target = self.server.tls_port if self._secure else self.server.port

    def _log_in(self):
        self.sees_me = False
        return XmppParty(self.server.port, "bob")

    def _say(self, texts):
        self._party.send_raw("".join(f"<message to='{self.me}' type='chat' id='{text}'><body>{text}</body>"
                                     "<request xmlns='urn:xmpp:receipts'/></message>" for text in texts))

    def _change_status(self):
        self._party.send_raw(f"<presence><show>{self._dice.choice(['chat', 'away', 'xa', 'dnd'])}</show></presence>")

    def _read_inbox(self):
        for stanza in self._party.take_all():
            if stanza["from"].bare != self.me or stanza["type"] == "error":
                continue
            if stanza.name == "presence":
                self.sees_me = stanza["type"] != "unavailable"
            elif stanza.xml.find("{urn:xmpp:receipts}received") is not None:
                self.confirmed.add(stanza["id"])
            elif stanza["body"]:
                self.heard.add(stanza["body"])
