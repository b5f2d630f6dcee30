"""What is stored of a conversation, and how it comes back."""

import pytest

import resource

from harness import u8, wait_until
from harness.chat import history_of, log_text, open_chat, store_history, wait_for_log
from harness.history import NOTICE, RECEIVED, SENT, read_history
from harness.xmpp import log_in_to, set_status, start_with, wait_for_contact
from prosody import Prosody
from xmpp_party import XmppParty

OLD = [(RECEIVED, "forgotten"), (RECEIVED, "a"), (SENT, "b"), (RECEIVED, "c"), (RECEIVED, "d")]
OLD_LINES = ("{}", "a", "I", "b", "{}", "c", "{}", "d")


@pytest.mark.parametrize("options, old_lines, saved", [
    ({}, OLD_LINES, True), ({"HistShowInMW": u8(0)}, (), True), ({"HistSaveHist": u8(0)}, OLD_LINES, False),
], ids=["defaults", "not shown", "not saved"])
def test_a_chat_opens_with_what_came_while_it_was_closed(ryv, prosody, bob, options, old_lines, saved):
    prosody.add_user("carol")
    prosody.add_contact("alice", "carol", "Carol", "Friends")
    files = {user: store_history(ryv, user, OLD) for user in ("bob", "carol")}
    log_in_to(prosody, ryv, options={"CLColumns": u8(1), **options})
    with XmppParty(prosody.port, "carol") as carol:
        for party, user in (bob, "bob"), (carol, "carol"):
            party.send_message("alice", f"{user} 1")
            party.send_message("alice", f"{user} 2")
            party.sync()
    for name in "Bob", "Carol":
        ryv.until(lambda screen: "ryv_cl_msg_im" in screen.pictures_beside(name), f"{name} to blink")

    for user, path in files.items():
        name, new = user.title(), (f"{user} 1", f"{user} 2")
        open_chat(ryv, name)
        wait_for_log(ryv, *(line.format(name) for line in old_lines), name, new[0], name, new[1])
        assert read_history(path) == OLD + [(RECEIVED, text) for text in new if saved]
        ryv.key("F1")


def test_a_message_is_stored_though_the_program_ends_at_once(alice):
    open_chat(alice, "Bob")
    alice.type("last words")
    alice.key("Return")
    alice.terminate()
    assert read_history(history_of(alice, "bob")) == [(SENT, "last words")]


def test_a_notice_and_a_long_message_come_back_after_a_restart_as_they_were(ryv, tmp_path):
    """The message that the server returned keeps its warning, its notice stays a notice, and a message longer than a
    record holds comes back whole: in the chat opened after a restart, and in the history window."""
    long_text = "Ж" * 40_000 + " END-OF-LONG"
    warning = "ryv_misc_warning"
    with Prosody(keeps_offline_messages=False) as prosody:
        prosody.befriend("alice", "bob")
        start_with(prosody, ryv)
        set_status(ryv, "Online")
        with XmppParty(prosody.port, "bob") as bob:
            wait_for_contact(ryv, "Bob", "online")
            bob.send_message("alice", long_text)
            bob.sync()
            open_chat(ryv, "Bob")
            ryv.wait_for_part("END-OF-LONG")
        wait_for_contact(ryv, "Bob", "offline")
        ryv.type("are you there?")
        ryv.key("Return")
        ryv.until(lambda screen: "not delivered" in log_text(screen), "the notice")
        screen = ryv.screen()
        notice = next(text for text in screen.texts if "not delivered" in text)
        live = log_text(screen)
        assert warning in screen.pictures_beside("are you there?") and warning in screen.pictures_beside(notice)
        ryv.screenshot(tmp_path / "live.png")
        ryv.key("F1")
        ryv.quit()

        history = history_of(ryv, "bob")
        (_, received_at, received), (_, sent_at, sent), (kind, _, text, detail, names) = read_history(history, True)
        # The long message takes two records, so the one sent begins with the third.
        assert (received, sent, kind, names) == (long_text, "are you there?", NOTICE, (3, sent_at))
        assert notice.strip() in text + detail

        ryv.start()
        set_status(ryv, "Online")
        wait_for_contact(ryv, "Bob", "offline")
        open_chat(ryv, "Bob")
        screen = ryv.until(lambda screen: screen.find(notice) and screen, "the notice after the restart")
        assert warning in screen.pictures_beside("are you there?") and warning in screen.pictures_beside(notice)
        assert log_text(screen).endswith(live[-200:]), log_text(screen)
        ryv.screenshot(tmp_path / "opened-again.png")

        ryv.key("F1")
        ryv.hold("Bob")
        ryv.tap("Message history")
        screen = ryv.until(lambda screen: screen.find(notice) and screen, "the notice in the history window")
        assert warning in screen.pictures_beside("are you there?") and warning in screen.pictures_beside(notice)
        assert " ".join(text.strip() for text in screen.texts).find(live[-200:]) >= 0, screen.texts
        ryv.screenshot(tmp_path / "history-window.png")
        ryv.key("F2")
        ryv.wait_for("Total: 3")


def test_the_viewer_shows_searches_exports_and_deletes_a_cut_file(alice):
    texts = ["иголка" if number == 3 else f"hay {number}" for number in range(100)]
    path = store_history(alice, "bob", [(RECEIVED, text) for text in texts])
    path.write_bytes(path.read_bytes()[:-2])
    alice.hold("Bob")
    alice.tap("Message history")
    alice.wait_for("hay 98")

    alice.key("F1")
    alice.fill("Find text:", "ИГОЛ")
    alice.tap("->")
    alice.wait_for("игол")

    export = alice.desktop.folder / "export.txt"

    def save_as(path):
        alice.menu("F2", "Save as...")
        alice.wait_for("*.txt")
        alice.key("ctrl+a")
        alice.type(str(path))
        alice.key("F1")

    save_as(export.name)
    wait_until(export.exists, "the export")
    resource.prlimit(alice.process.pid, resource.RLIMIT_FSIZE, (500, resource.RLIM_INFINITY))
    save_as(export.name)
    alice.dismiss_warning("could not be")
    resource.prlimit(alice.process.pid, resource.RLIMIT_FSIZE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
    assert export.read_bytes() == ("\ufeff" + "\r\n\r\n".join(f" Bob: {text}" for text in texts[:-1])).encode()

    alice.key("F2")
    alice.wait_for("Total: 99")
    alice.tap("Delete")
    alice.wait_gone("hay 4")
    assert not path.exists()
