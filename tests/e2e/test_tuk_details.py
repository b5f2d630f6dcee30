"""The Tuk directory: one's own details and those of contacts."""

import re

import oscar_directory
from harness import Ryv, wait_until
from harness.tuk import assert_fits, assert_well_formed, befriend, choose, each_kept_encoding, log_in, open_tab
from oscar_server import Item
from oscar_wire import Reader

PROFILE = dict(
    nick="Алиса", first="Alice", last="Liddell", email="alice@example.org",
    country=44, city="Oxford", state="Oxon", zip="12345", address="St Aldate's",
    work_country=33, work_city="Paris", work_state="Seine", work_zip="75001", work_address="Rue Neuve",
    company="Cards", department="Hearts", occupation=5, position="Pawn", work_page="work.example",
    phone="11", fax="22", cell="33", work_phone="44", work_fax="55",
    gender=1, marital=10, homepage="home.example", birthday=(1952, 5, 4), languages=[12, 38, 0],
    origin_country=9999, origin_city="Atlantis", origin_state="Deep",
    interests=[(107, "chess"), (116, "cats")], about="Curiouser. " * 60)

# What the inputs of each page show of it, in their order. The country of origin is in no list.
PAGES = {
    "General": ["100001", "Алиса", "Alice", "Liddell", "alice@example.org"],
    "Home": ["United Kingdom", "Oxford", "Oxon", "12345", "St Aldate's"],
    "Work": ["France", "Paris", "Seine", "75001", "Rue Neuve"],
    "Company": ["Cards", "Hearts", "Computers", "Pawn", "work.example"],
    "Phones": ["11", "22", "33", "44", "55"],
    "Personal": ["Female", "Single", "home.example", "English", "Russian"],
    "Originally from": ["Atlantis", "Deep"],
    "Interests": ["Games", "chess", "Pets and animals", "cats"],
    "About": [PROFILE["about"]],
}


def wait_for_inputs(ryv, texts):
    def shown(screen):
        return [item.text for item in screen.of_kind("edit", "combo") if item.text]

    ryv.until(lambda screen: shown(screen) == texts, texts)


def open_own_details(ryv):
    ryv.menu("F1", "View/change my details", "100001")


def test_own_details_fill_in_and_only_edits_are_sent(ryv, oscar, tmp_path):
    alice = oscar.add_user("100001", **PROFILE)
    log_in(ryv, oscar, alice, RYV_SCREEN="240x320")
    open_own_details(ryv)
    for page, texts in PAGES.items():
        open_tab(ryv, PAGES, page)
        wait_for_inputs(ryv, texts)
        assert_fits(ryv.screen())

    # Requests are answered in order, so whatever this sent would stand before the first edit.
    ryv.tap("Update")
    expected = []

    def update_sends(fields):
        ryv.tap("Update")
        expected.append(oscar_directory.sent(fields))
        wait_until(lambda: len(oscar.detail_updates) >= len(expected), "the update")
        assert oscar.detail_updates == expected

    for page, work, label, value, sent in [
        ("General", ryv.fill, "Last name", "Лидделл", {"last": "Лидделл"}),
        ("General", ryv.fill, "Email", "a@example.org", {"email": "a@example.org"}),
        ("Home", ryv.fill, "Zip", "54321", {"zip": "54321"}),
        ("Work", ryv.choose, "Country", "Albania", {"work_country": 355}),
        ("Personal", ryv.choose, "Languages", "Czech", {"languages": [9, 38, 0]}),
    ]:
        open_tab(ryv, PAGES, page)
        work(label, value)
        update_sends(sent)

    date = ryv.wait_for("1952-05-04")
    ryv.tap((date.x + 12, date.center[1]))
    ryv.key("Up")
    update_sends({"birthday": (1953, 5, 4)})

    open_tab(ryv, PAGES, "Interests")
    ryv.tap("cats")
    ryv.key("End")
    ryv.type("!")
    update_sends({"interests": [(107, "chess"), (116, "cats!"), (0, ""), (0, "")]})
    assert_well_formed(oscar, alice, tmp_path)

    ryv.terminate()
    bob, other = oscar.add_user("100002"), Ryv(ryv.desktop)
    befriend(bob, (alice, "Alice L"))
    log_in(other, oscar, bob)
    choose(other, "Alice L", "Contact details")
    other.wait_for("Лидделл")
    other.terminate()


def test_own_texts_reach_the_server_whole_and_come_back_so(ryv, oscar):
    alice = oscar.add_user("100001", **PROFILE)
    log_in(ryv, oscar, alice)
    open_own_details(ryv)
    wait_for_inputs(ryv, PAGES["General"])
    ryv.fill("Display name", "Zoë Müller 🦊 №2")
    ryv.fill("First name", "Ні")
    ryv.fill("Last name", "Ёлкина")
    ryv.tap("Update")
    wait_until(lambda: oscar.detail_updates, "the update")
    # Code page 1251 lacks "ë", "ü" and the fox, but has every letter of the last name. It has those of "Ні" too, but
    # there they would be CD B3, which reads as UTF-8.
    assert oscar.detail_updates == [
        {"nick": "Zoë Müller 🦊 №2".encode(), "first": "Ні".encode(), "last": "Ёлкина".encode("cp1251")}]
    ryv.tap("Close")

    with oscar.lock:
        alice.details["email"] = "alicia@example.org"  # shows that the server's answer has come
    open_own_details(ryv)
    wait_for_inputs(ryv, ["100001", "Zoë Müller 🦊 №2", "Ні", "Ёлкина", "alicia@example.org"])


def open_own_home_page(ryv, oscar):
    """Logs in as a user with a profile, and waits for the Home page of his own details to show it."""
    log_in(ryv, oscar, oscar.add_user("100001", **PROFILE))
    open_own_details(ryv)
    open_tab(ryv, PAGES, "Home")
    wait_for_inputs(ryv, PAGES["Home"])


def test_long_texts_are_cut_to_their_fields_in_bytes(ryv, oscar):
    open_own_home_page(ryv, oscar)
    ryv.fill("City", "ë" * 140)
    ryv.fill("State", "🦊" * 70)
    ryv.fill("Street", "ж" * 300)
    ryv.tap("Update")
    wait_until(lambda: oscar.detail_updates, "the update")
    assert oscar.detail_updates == [
        {"city": ("ë" * 127).encode(), "state": ("🦊" * 63).encode(), "address": ("ж" * 254).encode("cp1251")}]


def test_a_zip_goes_as_the_number_that_the_server_keeps_or_the_page_says_why(ryv, oscar):
    open_own_home_page(ryv, oscar)
    ryv.fill("Zip", "Тї")
    assert ryv.field("Zip").text == ""
    ryv.fill("Zip", "4294967296")
    ryv.tap("Update")
    ryv.dismiss_warning('"4294967296" was not sent')

    # A warning for any of these would stand before the last one's.
    for typed, kept in ("4294967295", "4294967295"), ("12345", "12345"), ("01234", "1234"):
        ryv.fill("Zip", typed)
        ryv.tap("Update")
        wait_until(lambda: oscar.detail_updates and oscar.detail_updates[-1] == {"zip": kept}, kept)
    ryv.dismiss_warning('"01234" is kept as 1234')
    wait_for_inputs(ryv, ["United Kingdom", "Oxford", "Oxon", "1234", "St Aldate's"])
    assert oscar.detail_updates == [{"zip": "4294967295"}, {"zip": "12345"}, {"zip": "1234"}]


def test_a_text_cut_to_its_field_shows_as_it_was_sent(ryv, oscar):
    alice = oscar.add_user("100001", **PROFILE)
    log_in(ryv, oscar, alice)
    open_own_details(ryv)
    open_tab(ryv, PAGES, "About")
    wait_for_inputs(ryv, PAGES["About"])
    ryv.fill("About", ("Müller " * 215)[:1500])
    ryv.tap("Update")
    wait_until(lambda: oscar.detail_updates, "the update")
    sent = oscar.detail_updates[0]["about"]
    assert len(sent) == 254
    wait_for_inputs(ryv, [sent.decode()])


def test_keywords_sent_again_beside_a_changed_category_go_back_as_they_came(ryv, oscar):
    alice = oscar.add_user("100001", **{**PROFILE, "interests": [(107, "шахматы 🏇"), (116, "cats")]})
    alice.details_encoding = "utf-8"
    log_in(ryv, oscar, alice)
    open_own_details(ryv)
    open_tab(ryv, PAGES, "Interests")
    wait_for_inputs(ryv, ["Games", "шахматы 🏇", "Pets and animals", "cats"])
    ryv.choose(ryv.until(lambda screen: next((item for item in screen.of_kind("combo") if item.text == "Games"), None),
                         "the first category"), "Pets and animals")
    ryv.tap("Update")
    wait_until(lambda: oscar.detail_updates, "the update")
    assert oscar.detail_updates == [{"interests": [(116, "шахматы 🏇".encode()), (116, b"cats"), (0, b""), (0, b"")]}]


def test_keywords_beside_a_changed_one_go_back_in_the_bytes_that_they_came_in(ryv, oscar):
    # As other clients keep them: "Ĩ" is "ДЁ" in code page 1251, which reads as UTF-8.
    interests = [(107, "шахматы".encode()), (116, "кошки".encode("cp1251")), (113, "Ні".encode()),
                 (104, "ДЁ".encode("cp1251"))]
    alice = oscar.add_user("100001", **{**PROFILE, "interests": interests})
    log_in(ryv, oscar, alice)
    open_own_details(ryv)
    open_tab(ryv, PAGES, "Interests")
    wait_for_inputs(ryv, ["Games", "шахматы", "Pets and animals", "кошки", "Music", "Ні", "Computers", "Ĩ"])
    ryv.tap("кошки")
    ryv.key("End")
    ryv.type("!")
    ryv.tap("Update")
    wait_until(lambda: oscar.detail_updates, "the update")
    assert oscar.detail_updates == [{"interests": [*interests[:1], (116, "кошки!".encode("cp1251")), *interests[2:]]}]


def test_a_contacts_details_fill_the_open_dialog_and_its_note_is_kept(ryv, oscar):
    alice, bob = oscar.add_user("100001", **PROFILE), oscar.add_user("100002")
    befriend(bob, (alice, None))
    log_in(ryv, oscar, bob, RYV_SCREEN="240x320")
    ryv.wait_for("100001")
    with oscar.lock:  # holds the answer back
        choose(ryv, "100001", "Contact details")
        wait_for_inputs(ryv, ["100001"])
        open_tab(ryv, PAGES, "About")
        ryv.fill("Note on user", "Owes me a tart")

    personal = ["Female", str(oscar_directory.age(PROFILE)), "Single", "home.example", "Sun May  4 00:00:00 1952",
                "English;Russian"]
    pages = {**PAGES, "Personal": personal, "About": [PROFILE["about"], "Owes me a tart"]}
    for page, texts in pages.items():
        open_tab(ryv, PAGES, page)
        wait_for_inputs(ryv, texts)
        assert_fits(ryv.screen())
    ryv.tap("Update")
    ryv.tap("Close")
    wait_until(lambda: bob.groups() == {"Friends": {"100001": "Алиса"}}, "the nick as the alias")
    ryv.wait_for("Алиса")
    ryv.quit()
    assert not oscar.detail_updates

    ryv.start()
    choose(ryv, "Алиса", "Contact details")
    open_tab(ryv, PAGES, "About")
    wait_for_inputs(ryv, pages["About"])


def test_a_nick_that_the_server_refuses_as_a_name_is_asked_for_once_and_not_told(ryv, oscar):
    # He asked for authorization after we had listed him, and the server now refuses his item unless it is marked.
    me, bob = oscar.add_user("100001"), oscar.add_user("100002", needs_authorization=True, nick="Bob")
    befriend(me, (bob, None))
    # The server answers a rename when the test lets it.
    held = []
    oscar.overrides[0x13, 0x09] = lambda connection, snac, _: held.append((connection, snac))

    def answer_renames():
        with oscar.lock:
            for connection, snac in held:
                connection.on_list_edit(snac, Reader(snac.body))
            held.clear()

    log_in(ryv, oscar, me)
    choose(ryv, bob.name, "Contact details")
    wait_for_inputs(ryv, [bob.name, "Bob"])
    ryv.tap("Close")
    wait_until(lambda: held, "the rename")

    # What the account tells reaches the screen in order: a warning of the refusal would show when the second answer
    # does, which the server sends behind the refusal.
    with oscar.lock:
        bob.details["first"] = "Robert"
        choose(ryv, bob.name, "Contact details")
        wait_for_inputs(ryv, [bob.name, "Bob"])
        answer_renames()
    answered = ryv.until(lambda screen: screen.find("Robert") and screen, "the second answer")
    assert not answered.find(re.compile("authorization")), answered.texts
    ryv.tap("Close")

    # A rename that the user makes is told.
    del oscar.overrides[0x13, 0x09]
    answer_renames()
    choose(ryv, bob.name, "Rename contact")
    ryv.key("ctrl+a", "BackSpace")
    ryv.type("Robert")
    ryv.key("Return")
    ryv.dismiss_warning("Contact is authorization required")
    assert [Item.read(Reader(snac.body)).alias for snac in oscar.sent(me.name, 0x13, 0x09)] == ["Bob", "Robert"]
    assert ryv.shows(bob.name)


@each_kept_encoding
def test_a_contacts_texts_show_whole_as_the_server_kept_them(ryv, oscar, encoding, details):
    hedgehog, bob = oscar.add_user("100001", **details), oscar.add_user("100002")
    hedgehog.details_encoding = encoding
    befriend(bob, (hedgehog, None))
    log_in(ryv, oscar, bob)
    choose(ryv, "100001", "Contact details")
    wait_for_inputs(ryv, ["100001", *details.values()])
    ryv.tap("Close")
    wait_until(lambda: bob.groups() == {"Friends": {"100001": details["nick"]}}, "the nick as the alias")
    ryv.wait_for(details["nick"])


def test_damaged_replies_and_list_files_harm_nothing(ryv, oscar, monkeypatch):
    lists = ryv.folder / "Protos/Tuk"
    (lists / "Gender.txt").unlink()
    (lists / "countries.txt").write_bytes(bytes(range(256)) * 9 + b"\xd8")
    alice = oscar.add_user("100001", **PROFILE)
    log_in(ryv, oscar, alice)
    open_own_details(ryv)
    open_tab(ryv, PAGES, "Interests")
    wait_for_inputs(ryv, PAGES["Interests"])
    ryv.tap("Close")

    whole, long_text = oscar_directory.full_info(PROFILE), "Long. " * 10_000
    series = [(subtype, damaged) for subtype, body in whole
              for damaged in (b"", body[:len(body) // 2], b"\x0a\xff\xffcut", oscar_directory.NOT_FOUND)]
    series.append((0x00E6, oscar_directory.SUCCESS + oscar_directory.text(long_text)))
    monkeypatch.setattr(oscar_directory, "full_info", lambda details, encoding: series)
    open_own_details(ryv)
    open_tab(ryv, PAGES, "About")
    wait_for_inputs(ryv, [long_text])
    open_tab(ryv, PAGES, "General")
    wait_for_inputs(ryv, PAGES["General"])

    # The codes that cannot be shown are not sent as cleared.
    open_tab(ryv, PAGES, "Originally from")
    ryv.fill("City", "Lyonesse")
    ryv.tap("Update")
    wait_until(lambda: oscar.detail_updates, "the update")
    assert oscar.detail_updates == [{"origin_city": b"Lyonesse"}]
    assert not (lists / "Gender.txt").exists()
