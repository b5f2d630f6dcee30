"""The message window's smilies and its settings."""

import re

import pytest

from harness import u8, u32
from harness.chat import chat_input, open_chat
from harness.xmpp import log_in_to, set_status, wait_for_contact

FIRST_IN_STRIP = 20, 560 - 26 - 12


@pytest.mark.parametrize("compact", [False, True], ids=["grid", "compact"])
def test_a_picked_smiley_lands_at_the_caret_and_heads_the_strip(ryv, prosody, bob, compact):
    definitions = next((ryv.folder / "Smilies").glob("*/_define.ini")).read_text().split()
    code = definitions[12].split(",")[0]
    log_in_to(prosody, ryv, options={"MWDlgCompactMode": u8(compact)})
    open_chat(ryv, "Bob")
    ryv.type("ab")
    ryv.key("Left")
    ryv.menu("F2", "Smilies")
    ryv.wait_for("Select")
    ryv.tap((12 * 21 + 12, 26 + 12))
    ryv.until(lambda screen: screen.find(f"a{code}b"), "the smiley")

    ryv.key("ctrl+a", "BackSpace")
    ryv.tap(FIRST_IN_STRIP)
    assert chat_input(ryv).text == code


def test_settings_take_effect_and_survive_a_restart(alice, bob):
    def check_effects():
        alice.wait_for("Close")
        screen = alice.screen()
        assert not screen.find("ryv_cl_msg_send") and not screen.find("ryv_mw_smiles")
        alice.type("hi :-)")
        alice.key("Return")
        alice.hold(chat_input(alice))
        alice.tap("Reply")
        alice.tap("Sure")
        assert bob.next_message() == "hi :-)\nSure"
        text, name = alice.wait_for_part("hi :-)"), alice.wait_for("Alice")
        assert text.y > name.y + 5 and text.height > 20 and alice.wait_for("Sure").y > text.y
        assert alice.shows(re.compile(r"^\(.* \d\d:\d\d:\d\d \d{4}\)$"))

    open_chat(alice, "Bob")
    alice.menu("F2", "Settings")
    alice.check("Show timestamp")
    alice.check("Message from new line")
    alice.fill("Your display name:", "Alice")
    alice.tap("Change text font...")
    alice.choose("Size:", "24")
    alice.key("F1")
    alice.tap("Editor")
    alice.fill("- max line count", 5)
    alice.check('Show "Send message" button', False)
    alice.check("Send on Enter", False)
    alice.tap("Smilies")
    alice.fill("- max smilies count in history", 0)
    alice.check("Show Smilies bar", False)
    alice.tap("Replies")
    alice.check("Send replies immediately")
    alice.check("Placed in context menu", False)
    alice.fill("Predefined replies (one per line):", "Sure")
    alice.tap("Controlling")
    alice.check("Up/down", False)
    alice.choose("Left key:", "Close")
    alice.tap("OK")
    check_effects()

    alice.terminate()
    stored = alice.settings.options
    assert (stored["MWMaxLine"], stored["MWCaretUpDown"], len(stored["MWTextFont"])) == (u32(5), u8(0), 92)
    alice.start()
    set_status(alice, "Online")
    wait_for_contact(alice, "Bob", "online")
    open_chat(alice, "Bob")
    check_effects()
