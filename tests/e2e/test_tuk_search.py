"""The Tuk directory: finding users."""

import datetime

import pytest
from harness import wait_until
from harness.chat import chat_input
from harness.tuk import assert_fits, assert_well_formed, befriend, choose, each_kept_encoding, log_in, open_tab
from oscar_party import OscarParty

TABS = ["By Tuk#", "By Email", "Global 1", "Global 2", "Result"]


@pytest.fixture
def searcher(ryv, oscar):
    """The program with the find-users dialog open."""
    alice, born = oscar.add_user("100001"), (datetime.date.today().year - 35, 1, 1)
    befriend(alice, (oscar.add_user("100004"), "Dave"))
    oscar.add_user("100002", nick="Боб", last="Smith", email="bob@example.org", gender=2, birthday=born, marital=20,
                   country=355, city="Tirana", languages=[9], occupation=5, interests=[(107, "chess, go")])
    oscar.add_user("100003", nick="Carol", last="Smith", email="carol@example.org", gender=1)
    log_in(ryv, oscar, alice, RYV_SCREEN="240x320")
    ryv.menu("F1", "Add/find users", "100001")
    return ryv


def search(ryv, tab, fields, combos=()):
    open_tab(ryv, TABS, tab)
    assert_fits(ryv.screen())
    for label, text in fields.items():
        ryv.fill(label, text)
    for label in combos:
        ryv.choose(label, combos[label])
    ryv.tap("Search")


def wait_for_results(ryv, *numbers):
    def done(screen):
        rows = [item.text for item in screen.of_kind("text") if item.text.isdigit()]
        return screen.find("Search") and not screen.of_kind("edit") and tuple(rows) == numbers

    ryv.until(done, f"the results {numbers}")


def test_the_three_searches_list_their_results(searcher, oscar, tmp_path):
    search(searcher, "By Tuk#", {"Search by Tuk#:": "100002"})
    wait_for_results(searcher, "100002")
    assert searcher.shows("Боб")
    search(searcher, "Global 1", {"Last name": "Smith"})
    wait_for_results(searcher, "100002", "100003")
    search(searcher, "Global 1", {"Nickname": "Боб"}, {"Gender": "Male", "Age": "30-39", "Marital status": "Married"})
    wait_for_results(searcher, "100002")
    search(searcher, "Global 2", {"City": "Tirana", "Keywords": "chess"},
           {"Country": "Albania", "Language": "Czech", "Occupation": "Computers", "Interests": "Games"})
    wait_for_results(searcher, "100002")

    open_tab(searcher, TABS, "Global 2")
    searcher.check("Online only")
    searcher.tap("Search")
    wait_for_results(searcher)
    search(searcher, "By Email", {"Search by Email:": "carol@example.org"})
    wait_for_results(searcher, "100003")
    assert_well_formed(oscar, oscar.users["100001"], tmp_path)


@each_kept_encoding
def test_a_found_users_texts_show_whole_as_the_server_kept_them(searcher, oscar, encoding, details):
    oscar.add_user("100005", **details).details_encoding = encoding
    search(searcher, "By Tuk#", {"Search by Tuk#:": "100005"})
    wait_for_results(searcher, "100005")
    searcher.tap("100005")
    searcher.key("Right")  # to the last name
    searcher.until(lambda screen: all(screen.find(text) for text in details.values()), f"{details}")


@each_kept_encoding
def test_a_nick_typed_as_the_server_kept_it_finds_its_user(searcher, oscar, encoding, details):
    oscar.add_user("100005", **details).details_encoding = encoding
    search(searcher, "Global 1", {"Nickname": details["nick"]})
    wait_for_results(searcher, "100005")


def test_a_name_is_found_once_however_the_server_keeps_it(searcher, oscar):
    oscar.add_user("100005", nick="Ёжик", last="Ракетов").details_encoding = "utf-8"
    oscar.add_user("100006", nick="Ёлкина", last="Ракетов")  # in code page 1251
    search(searcher, "Global 1", {"Nickname": "Ёжик"})
    wait_for_results(searcher, "100005")
    search(searcher, "Global 1", {"Nickname": "Ёлкина"})
    wait_for_results(searcher, "100006")
    # One user in each form, and the list ends after both.
    search(searcher, "Global 1", {"Nickname": "", "Last name": "Ракетов"})
    wait_for_results(searcher, "100006", "100005")


def test_a_name_is_found_in_the_bytes_that_an_older_client_kept_it_in(searcher, oscar):
    # In code page 1251 "Ні" is CD B3, which reads as UTF-8 too.
    oscar.add_user("100005", first="Ні")
    oscar.add_user("100006", first="Ні").details_encoding = "utf-8"
    search(searcher, "Global 1", {"First name": "Ні"})
    wait_for_results(searcher, "100005", "100006")


def test_keywords_are_looked_for_only_within_an_interest(searcher, oscar):
    search(searcher, "Global 2", {"Keywords": "шахматы"})
    searcher.dismiss_warning("Choose an interest for the keywords")
    search(searcher, "Global 2", {"Keywords": "chess"}, {"Interests": "Games"})
    wait_for_results(searcher, "100002")
    sent = b"".join(snac.body for snac in oscar.sent("100001", 0x15, 0x02))
    assert "шахматы".encode("cp1251") not in sent and "шахматы".encode() not in sent
    # One sent for the refused keywords would have reached the server before the second search.
    assert [fields.get("interests") for fields in oscar.searches] == [[(107, b"chess")]]


def test_stop_drops_late_results(searcher, oscar):
    with OscarParty(oscar.port, "100004") as dave:
        with oscar.lock:  # holds the answer back
            search(searcher, "By Tuk#", {"Search by Tuk#:": "100003"})
            searcher.tap("Stop")
        wait_until(lambda: any(b"\x69\x05" in snac.body for snac in oscar.sent("100001", 0x15, 0x02)), "the answer")
        # A message that follows the answer reaches the history after the answer has reached the dialog.
        dave.say("100001", "Later")
        wait_until(lambda: list(searcher.folder.glob("History/*")), "the message")
    assert not searcher.shows("100003")
    wait_for_results(searcher)


def test_a_message_to_a_found_user_arrives_and_makes_one_contact(searcher, oscar):
    with OscarParty(oscar.port, "100002") as bob:
        search(searcher, "By Tuk#", {"Search by Tuk#:": "100002"})
        wait_for_results(searcher, "100002")
        for text in ("Hello", "Again"):
            choose(searcher, "100002", "Send message")
            searcher.wait_for("Messages")
            searcher.tap(chat_input(searcher))
            searcher.type(text)
            searcher.key("Return")
            assert bob.next_message().text == text
            searcher.tap("Minimize")
    searcher.tap("X")
    searcher.wait_for("Not in list")
    assert searcher.texts().count("Боб") == 1
