"""Files damaged as a disk, a power cut or a copying tool damages them: nothing is lost beyond the damage."""

import struct

import pytest

from harness import wait_until
from harness.chat import open_chat, store_history, wait_for_log
from harness.history import HEADER, RECEIVED, read_history
from harness.settings import CONTACT_LISTS, PROTOCOLS, Settings, fields, parse_fields, u8, u32
from harness.xmpp import log_in_to, status_button

OLD = [f"old {number}" for number in range(40)]
NEW = ["new 0", "new 1", "new 2"]


def record_starts(data):
    """Where the records of a sound file begin, and where the file ends."""
    at, starts = HEADER.size, []
    for _ in range(2):
        at += 2 + struct.unpack_from(">H", data, at)[0]
    while at < len(data):
        starts.append(at)
        at += 6 + struct.unpack_from(">I", data, at + 2)[0]
    return starts + [at]


def flipped(data, at, bit):
    data = bytearray(data)
    data[at] ^= bit
    return bytes(data)


def fifth_size(data, starts):
    return flipped(data, starts[4] + 5, 0x10), OLD[:4] + OLD[5:], f"bytes {starts[4]} to {starts[5] - 1} hold"


def version(data, starts):
    return flipped(data, 3, 0x04), OLD, "byte 3, its version, is 5"


def name_length(data, starts):
    return flipped(data, HEADER.size + 1, 0x40), OLD, "the lengths of its names"


def lost_block(data, starts):
    """Some bytes in the middle are gone, as a copying tool may lose them."""
    cut = starts[32] + 9
    return data[:starts[30]] + data[cut:], OLD[:30] + OLD[33:], f"bytes {starts[30]} to {starts[30] + starts[33] - cut - 1}"


def long_record(data, starts):
    """Another program's record in front of the first, whole but longer than any that Ryv writes."""
    body = (struct.pack(">HH", 9, 40000) + bytes(40000)) * 2
    record = struct.pack(">HI", 1, len(body)) + body
    damaged = data[:starts[0]] + record + data[starts[0]:]
    damaged = damaged[:4] + struct.pack(">I", len(damaged) - starts[0]) + damaged[8:]
    end = starts[0] + len(record) - 1
    return damaged, OLD, f"bytes {starts[0]} to {end} hold a record longer than any that this program writes"


def long_record_holding_a_message(data, starts):
    """The same, with a copy of Ryv's first record at the start of its text: that message is kept, and each stretch
    around it is named once."""
    inside = data[starts[0]:starts[1]]
    body = struct.pack(">HH", 9, 40000) + inside + bytes(40000 - len(inside)) + struct.pack(">HH", 9, 40000) + bytes(40000)
    record = struct.pack(">HI", 1, len(body)) + body
    damaged = data[:starts[0]] + record + data[starts[0]:]
    damaged = damaged[:4] + struct.pack(">I", len(damaged) - starts[0]) + damaged[8:]
    inside_at, end = starts[0] + 10, starts[0] + len(record) - 1
    return damaged, OLD[:1] + OLD, (f": bytes {starts[0]} to {inside_at - 1} hold no whole message; "
                                    f"bytes {inside_at + len(inside)} to {end} hold no whole message. The file")


@pytest.mark.parametrize("damage", [fifth_size, version, name_length, lost_block, long_record,
                                    long_record_holding_a_message])
def test_a_damaged_history_loses_only_the_damaged_messages(ryv, prosody, bob, damage):
    path = store_history(ryv, "bob", [(RECEIVED, text) for text in OLD])
    sound = path.read_bytes()
    damaged, kept, told = damage(sound, record_starts(sound))
    path.write_bytes(damaged)
    log_in_to(prosody, ryv)

    # Before anything is written, the viewer shows what it can reach.
    ryv.hold("Bob")
    ryv.tap("Message history")
    ryv.wait_for(kept[-1])
    ryv.key("F2")
    ryv.wait_for(f"Total: {len(kept)}")
    ryv.tap("Close")
    ryv.wait_gone(kept[-1])

    for text in NEW:
        bob.send_message("alice", text)
    bob.sync()
    ryv.until(lambda screen: "ryv_cl_msg_im" in screen.pictures_beside("Bob"), "Bob to blink")
    wait_until(lambda: path.read_bytes()[-len(NEW[-1]):] == NEW[-1].encode(), "the last message in the history")
    assert read_history(path) == [(RECEIVED, text) for text in kept + NEW]

    copy = path.with_name(path.name + ".damaged")
    assert copy.read_bytes() == damaged
    assert f"{path}: " in ryv.stderr and told in ryv.stderr and f"kept as {copy}" in ryv.stderr
    everything = b"".join(file.read_bytes() for file in path.parent.iterdir())
    assert all(text.encode() in everything for text in kept)

    open_chat(ryv, "Bob")
    wait_for_log(ryv, *(line for text in kept[-4:] + NEW for line in ("Bob", text)))
    ryv.terminate()
    assert read_history(path) == [(RECEIVED, text) for text in kept + NEW]


def first_section_length(sound):
    """A bit of the length of the first section, which comes before the accounts."""
    first = sound[1:1 + sound[0]].decode()
    assert first < PROTOCOLS
    return flipped(sound, 1 + len(first), 0x02), "from byte 0 on"


def bad_name_in(section, key):
    """A field whose name has a byte that UTF-8 never has, in the list of alice's account that the value holds."""

    def damage(sound):
        settings = Settings.parse(sound)
        [(name, value)] = parse_fields(settings.sections[section][key])
        settings.sections[section][key] = fields([(name, value + u8(4) + b"N\xffme" + u32(0))])
        return settings.pack(), f'in "{key}" of section {section}'

    damage.__name__ = f"bad_name_in_{key.replace(' ', '_')}"
    return damage


def cut_in(section, key, alices=False):
    """A record cut short at the end of the list that the value holds, or at the end of alice's own list inside it."""
    cut = u8(5) + b"Group" + u32(16) + b"ab"

    def damage(sound):
        settings = Settings.parse(sound)
        value = settings.sections[section][key]
        if alices:
            [(name, list_)] = parse_fields(value)
            value = fields([(name, list_ + cut)])
        settings.sections[section][key] = value if alices else value + cut
        return settings.pack(), f'in "{key}" of section {section}'

    damage.__name__ = f"cut_in_{'alices_list_in_' if alices else ''}{key.replace(' ', '_')}"
    return damage


@pytest.mark.parametrize("damage", [first_section_length, bad_name_in(PROTOCOLS, "Accounts data"),
                                    bad_name_in(CONTACT_LISTS, "CL data"), cut_in(PROTOCOLS, "Accounts data"),
                                    cut_in(PROTOCOLS, "Accounts data", alices=True), cut_in(CONTACT_LISTS, "CL data"),
                                    cut_in(CONTACT_LISTS, "CL data", alices=True)])
def test_a_damaged_settings_file_is_kept_and_what_loaded_is_saved(alice, damage):
    alice.quit()
    path = alice.folder / "settings.ryv"
    sound = path.read_bytes()
    damaged, told = damage(sound)
    path.write_bytes(damaged)

    alice.start()
    alice.until(status_button, "the account's status button")
    alice.wait_for("Bob")
    alice.quit()
    assert (alice.folder / "settings.ryv.damaged").read_bytes() == damaged
    assert alice.settings.accounts == Settings.parse(sound).accounts
    assert alice.settings.sections[CONTACT_LISTS] == Settings.parse(sound).sections[CONTACT_LISTS]
    assert "\N{REPLACEMENT CHARACTER}".encode() not in path.read_bytes()
    assert f"{path}: did not load whole, being damaged {told}. What loaded is saved" in alice.stderr


def test_damage_inside_an_account_that_no_plug_in_here_opens_costs_nothing_at_any_start(alice):
    alice.quit()
    path = alice.folder / "settings.ryv"
    settings = Settings.parse(path.read_bytes())
    # Its own list holds a name that is not UTF-8 and ends in a record cut short.
    own = fields([("Account name", "carol")]) + u8(4) + b"N\xffme" + u32(0) + u8(5) + b"Group" + u32(16) + b"ab"
    stranger = fields([("{0B5E55ED-0000-4000-8000-0000000000AB}", own)])
    settings.sections[PROTOCOLS]["Accounts data"] += stranger
    path.write_bytes(settings.pack())

    for _ in range(3):
        alice.start()
        alice.until(status_button, "the account's status button")
        alice.wait_for("Bob")
        alice.quit()
    assert stranger in Settings.parse(path.read_bytes()).sections[PROTOCOLS]["Accounts data"]
    assert not list(alice.folder.glob("settings.ryv.damaged*"))
    assert "did not load whole" not in alice.stderr
