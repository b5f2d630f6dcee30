"""The whole program online at Prosody, with all of its contacts online: memory, rest and messages.

Costs are the program's own CPU time, and the two sides of a ratio take turns, so other work mostly cancels out.
"""

import collections
import contextlib
import statistics
import threading
import time

from harness import Desktop, Ryv, Settings, wait_until, xmpp_account
from harness.history import RECEIVED, read_history
from harness.xmpp import status_button
from prosody import PASSWORD, Prosody
from support import crowd
from support.outside import EMPTY_WINDOW, Patch, cpu_seconds, report, resident_megabytes

MANY, FEW, GROUPS = 2000, 100, 20
FLOOD, LOT, ROUNDS = 10_000, 100, 21
IDLE_SECONDS = 10
# The longest that a key may take to show its effect.
KEY_GOAL = 0.1


class User:
    """The program on a desktop of its own, online, worked by keys and taps."""

    def __init__(self, stack, prosody, contacts, name, size, tls=True):
        self.name, self.partner, self._contacts = name, None, contacts
        self._sent = collections.defaultdict(list)
        prosody.add_user(name)
        prosody.add_contacts(name, [(crowd.member(i), f"Contact {i}", f"Group {i % GROUPS}") for i in range(size)])
        self.desktop = stack.enter_context(Desktop(mapped=True))
        ryv = Ryv(self.desktop)
        self._folder = ryv.folder

        # A rehearsal under the probe tells where to tap.
        ryv.start(Settings(xmpp_account(name, PASSWORD, prosody.tls_port if tls else prosody.port, ssl=tls)))
        window = ryv.screen()
        ryv.tap(button := ryv.until(status_button))
        online = ryv.wait_for("Online")
        ryv.terminate()
        # Like a user's, the password is protected by now, and opening it takes OpenSSL.
        assert PASSWORD.encode() not in (ryv.folder / "settings.ryv").read_bytes()

        self.process = self.desktop.spawn(ryv.folder / "Ryv", env={"SSL_CERT_FILE": str(prosody.certificate)})
        self.xdotool("search", "--sync", "--onlyvisible", "--name", "Ryv", "windowfocus", "--sync")
        # The chat's menu covers this corner of the tab strip, where nothing else ever changes.
        self._corner = Patch(self.desktop, window.width - 60, window.height - 68, 40, 8)
        probes = contacts.probes
        for item in button, online:
            self.rest()
            self.xdotool("mousemove", *item.center, "click", 1)
        wait_until(lambda: contacts.probes >= probes + size, "the login")
        contacts.sync()
        self.rest()

    def xdotool(self, *arguments):
        self.desktop.run("xdotool", *arguments)

    def rest(self):
        """Waits until the program has nothing more to do."""

        def resting():
            before = cpu_seconds(self.process)
            time.sleep(0.1)
            return cpu_seconds(self.process) - before < 0.0005

        wait_until(resting, "the program to rest")

    def open_chat(self):
        """With the first contact of the list, who becomes `partner`."""
        self.xdotool("key", "Down", "Down", "Return")
        self.rest()
        self.xdotool("key", "o", "k", "Return")
        self.partner = wait_until(lambda: self._contacts.addressed, "a word from the chat").pop()
        self.receive([self.partner])
        self.rest()

    def receive(self, senders):
        """A message from each, all at once. Returns when the last is in the history."""
        messages = []
        for sender in senders:
            self._sent[sender].append(f"Message {len(self._sent[sender])} is long enough to wrap in a narrow window :-)")
            messages.append((sender, self._sent[sender][-1]))
        self._contacts.write_to(self.name, messages)
        sender, text = messages[-1]
        wait_until(lambda: self._last_bytes(sender, len(text)) == text.encode(), "the last message")

    def cost(self):
        """Microseconds of CPU time for each of a lot of messages: the partner's, or else one each from many."""
        senders = range(LOT) if self.partner is None else [self.partner] * LOT
        before = cpu_seconds(self.process)
        self.receive(senders)
        self.rest()
        return (cpu_seconds(self.process) - before) / LOT * 1e6

    def count_in_place(self):
        """How many of the partner's messages stand in the history where they belong."""
        sender = self.partner
        stored = [text for direction, text in read_history(self._history(sender)) if direction == RECEIVED]
        assert len(stored) <= len(self._sent[sender]), "a message is stored twice"
        return sum(map(str.__eq__, stored, self._sent[sender]))

    def key_delay(self, key):
        """Seconds until the key has opened or closed the menu. Starting xdotool is part of them."""
        before, started = self._corner.look(), time.perf_counter()
        self.xdotool("key", "--delay", 0, key)
        while self._corner.look() == before:
            assert time.perf_counter() - started < 30, f"{key} is not answered"
            time.sleep(0.001)
        return time.perf_counter() - started

    def menu_delays(self):
        return [self.key_delay("F2"), self.key_delay("Escape")]

    def _history(self, sender):
        return self._folder / "History" / f"Jabber_{self.name}@localhost_{crowd.member(sender)}.rhf"

    def _last_bytes(self, sender, count):
        with contextlib.suppress(OSError), open(self._history(sender), "rb") as file:
            file.seek(-count, 2)
            return file.read()


def measure_memory(what, user, empty):
    size, size_qt = resident_megabytes(user.process), resident_megabytes(empty)
    report(what, f"{size:.1f} MB", f"{size_qt:.1f} MB", f"{size - size_qt:+.1f} MB", "+14 MB", size - size_qt <= 14)


def measure_idling(users, empty):
    """Takes {what: user}."""
    processes = [empty] + [user.process for user in users.values()]
    before = list(map(cpu_seconds, processes))
    time.sleep(IDLE_SECONDS)
    load_qt, *loads = ((cpu_seconds(process) - then) / IDLE_SECONDS for process, then in zip(processes, before))
    for what, load in zip(users, loads):
        report(what, f"{load:.3%}", f"{load_qt:.3%}", f"{load:.3%}", "0.2%", load < 0.002)


def measure_flood(user):
    at_rest = max(delay for _ in range(10) for delay in user.menu_delays())
    before = user.count_in_place()
    flood = threading.Thread(target=user.receive, args=([user.partner] * FLOOD,))
    flood.start()
    delays = user.menu_delays()
    while flood.is_alive():
        delays += user.menu_delays()
    user.rest()

    in_place, slowest = user.count_in_place() - before, max(delays)
    report("10,000 messages at once: in the history and in order / sent", in_place, FLOOD, f"{FLOOD - in_place} lost",
           "0 lost", in_place == FLOOD)
    report(f"The slowest of {len(delays)} keys meanwhile / at rest", f"{slowest * 1000:.0f} ms",
           f"{at_rest * 1000:.0f} ms", f"{slowest * 1000:.0f} ms", f"{KEY_GOAL * 1000:.0f} ms", slowest <= KEY_GOAL)


def compare_costs(what, user, baseline):
    rounds = [(user.cost(), baseline.cost()) for _ in range(ROUNDS)]
    cost, base = map(statistics.median, zip(*rounds))
    ratio = statistics.median(ours / theirs for ours, theirs in rounds)
    report(what, f"{cost:.0f} us", f"{base:.0f} us", f"{ratio:.2f}x", "1.2x", ratio <= 1.2)


def main():
    with contextlib.ExitStack() as stack:
        prosody = stack.enter_context(Prosody(component=crowd.DOMAIN))
        contacts = crowd.Crowd(prosody)
        empty = stack.enter_context(Desktop()).spawn(EMPTY_WINDOW)
        many = User(stack, prosody, contacts, "many", MANY)
        few = User(stack, prosody, contacts, "few", FEW)
        other = User(stack, prosody, contacts, "other", MANY)
        plain = User(stack, prosody, contacts, "plain", MANY, tls=False)
        measure_memory("Online with 2,000 contacts: resident memory / an empty Qt window's", plain, empty)
        measure_memory("The same over TLS", many, empty)

        other.open_chat()
        measure_idling({"Idle, online with 2,000 contacts: share of a core / an empty window's": many,
                        "The same with a chat in front": other}, empty)

        compare_costs("A message to the list: 2,000 contacts / 100", many, few)
        many.open_chat()
        few.open_chat()
        compare_costs("A message to an open chat: 2,000 contacts / 100", many, few)
        measure_flood(many)
        compare_costs("A message to an open chat: after those 10,000 / without them", many, other)


if __name__ == "__main__":
    main()
