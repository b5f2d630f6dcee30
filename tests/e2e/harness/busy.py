import collections
import contextlib
import os
import random
import re
import time

from relay import Relay

from .history import RECEIVED, SENT, read_history
from .settings import CONTACT_LISTS, Settings, parse_fields, u8
from .traffic import TukTalker, XmppTalker, number_of
from .tuk import choose, press_button

MESSAGE = re.compile(r"\b(?:Ann|Bob)-\d+")


class BusyRyv:
    """The program between two busy networks, and the books on what it must not lose.

    All chances come from `dice`; RYV_SEED repeats a run's choices, though not its timing.
    """

    def __init__(self, ryv, oscar, prosody):
        seed = int(os.environ.get("RYV_SEED") or random.randrange(1 << 30))
        print(f"RYV_SEED={seed}")
        self.ryv, self.dice = ryv, random.Random(seed)
        self._servers = oscar, prosody
        self.shown, self.sent = set(), collections.defaultdict(list)

    def __enter__(self):
        with contextlib.ExitStack() as stack:
            self.talkers = []
            for kind, server in zip((TukTalker, XmppTalker), self._servers):
                talker = kind(random.Random(self.dice.random()), server, stack.enter_context(Relay(server.port)))
                stack.callback(talker.stop)
                talker.start()
                self.talkers.append(talker)
            self._stack = stack.pop_all()
        self.ann, self.bob = self.talkers
        self.settings_path = self.ryv.folder / "settings.ryv"
        accounts = (talker.account for talker in self.talkers)
        self.settings_path.write_bytes(Settings(*accounts, CLOnlyOnline=u8(1), CLColumns=u8(1)).pack())
        self.env = {"SSL_CERT_FILE": self.bob.server.certificate, "RYV_SCREEN": "900x700"}
        return self

    def __exit__(self, *_):
        self._stack.close()

    # Working it

    def start(self):
        """Returns when both accounts have been told to go online."""
        self.ryv.start(**self.env)
        press_button(self.ryv, "ryv_status_offline")
        self.ryv.tap("Online")

    def start_online(self):
        self.start()
        self.wait_for_traffic()

    def wait_for_traffic(self):
        return [talker.wait_until_heard() for talker in self.talkers]

    def reconnect_until(self, talker, condition):
        """Sets the account online, from the contact list, whenever it shows as offline."""

        def reached(screen):
            if condition():
                return True
            if button := next((i for i in screen.items if i.text == talker.offline and i.y > screen.height - 60), None):
                self.ryv.tap(button)
                self.ryv.tap("Online")

        self.ryv.until(reached, f"{talker.me} to get on")

    def reconnect(self, talker):
        self.reconnect_until(talker, talker.expect_message())

    def open_chat(self, talker):
        choose(self.ryv, talker.alias, "Send message")
        self.ryv.until(lambda screen: talker.alias in "".join(self._note(screen)), f"{talker.alias}'s messages")

    def close_chat(self):
        self.ryv.tap("Minimize")

    def write(self, talker):
        """Into the open chat."""
        text = f"Me-{len(self.sent[talker]) + 1}"
        self.ryv.tap(self.ryv.screen().of_kind("edit")[0])
        self.ryv.type(text)
        self.ryv.key("Return")
        self.sent[talker].append(text)

    def linger(self, longest):
        """Watches the screen for a random time."""
        end = time.monotonic() + self.dice.uniform(0, longest)
        while time.monotonic() < end:
            self._note(self.ryv.screen())

    def _note(self, screen):
        texts = MESSAGE.findall(" ".join(screen.texts))
        self.shown.update(texts)
        return texts

    # The books

    def terminate(self):
        self.ryv.terminate()
        self.check()

    def history(self, talker, direction=RECEIVED):
        path = self.ryv.folder / "History" / talker.history_name
        # A notice, such as for a message that the server had not confirmed when the program ended, has three parts.
        return [text for way, text, *_ in read_history(path) if way == direction] if path.exists() else []

    def forget(self, shown=True):
        """Once the program has ended, writes off what it has confirmed so far, and by default what it has shown."""
        if shown:
            self.shown.clear()
        for talker in self.talkers:
            talker.catch_up()
            talker.confirmed.clear()

    def check(self):
        """After an orderly end."""
        for talker in self.talkers:
            self.check_history(talker)
        self.check_settings()

    def check_history(self, talker):
        talker.catch_up()
        history = self.history(talker)
        owed = talker.confirmed | {text for text in self.shown if text.startswith(talker.alias)}
        assert not (lost := owed - set(history)), f"lost: {sorted(lost, key=number_of)}"
        assert len(history) == len(set(history)), "a message is stored twice"
        assert self.history(talker, SENT) == self.sent[talker]

    def check_settings(self):
        settings = self.ryv.settings
        assert [kind for kind, _ in settings.accounts] == [talker.kind for talker in self.talkers]
        for key, items in parse_fields(settings.sections.get(CONTACT_LISTS, {}).get("CL data", b"")):
            assert key in [talker.kind + talker.me for talker in self.talkers]
            names = [properties.get("Account name") for properties in stored_contacts(items)]
            assert all(names) and len(names) == len(set(names)), f"the stored list of {key} is spoilt"


def stored_contacts(items):
    for name, value in parse_fields(items):
        if name == "Contact":
            yield dict(parse_fields(value))
        elif name == "Group":
            yield from stored_contacts(value)
