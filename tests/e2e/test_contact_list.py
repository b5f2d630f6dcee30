import pytest

from harness import Settings, tuk_account, u8, wait_until
from harness.settings import TUK
from harness.tuk import choose, log_in
from oscar_party import OscarParty
from oscar_server import PASSWORD

NAMES = [f"N{number:03}" for number in range(200)]


def long_list(**options):
    contacts = {str(200000 + i): name for i, name in enumerate(NAMES)}
    return Settings(tuk_account("100001", PASSWORD, 1), **options).with_contacts(TUK + "100001", {"All": contacts})


@pytest.fixture
def me(oscar):
    user = oscar.add_user("100001")
    friends = user.add_group("Friends")
    user.add_group("Work")
    for name, alias in ("100002", "Bob"), ("100003", "Carol"):
        oscar.add_user(name)
        user.add_contact(name, friends, alias)
    return user


@pytest.mark.parametrize("mode, columns", [(1, 1), (0, 2), (1, 3), (0, 4)])
def test_keys_walk_the_columns_and_the_list_follows(ryv, mode, columns):
    ryv.start(long_list(CLMode=u8(mode), CLColumns=u8(columns)), RYV_SCREEN="240x320")
    first = ryv.wait_for(NAMES[0])
    assert [item.text for item in ryv.screen().of_kind("text") if item.y == first.y] == NAMES[:columns]

    ryv.tap(first)
    ryv.key(*["Right"] * 4, *["Down"] * 12)
    selected = NAMES[13 * columns - 1]
    assert ryv.shows(selected) and not ryv.shows(NAMES[0])
    ryv.key("Menu")
    ryv.wait_for_part(f" - {selected}")


def test_wheel_and_stylus_scroll(ryv):
    ryv.start(long_list())
    start = ryv.wait_for("N020")
    ryv.drag(start, (start.center[0], start.center[1] - 30))
    ryv.until(lambda screen: screen.find("N020").y == start.y - 60, "twice the stroke")
    ryv.wheel("N020", 100)
    ryv.wait_for(NAMES[-1])


def test_presence_moves_contacts_in_both_modes(ryv, oscar, me):
    log_in(ryv, oscar, me)
    ryv.wait_for("Bob")
    ryv.menu("F1", "Hide offline contacts")
    ryv.wait_gone("Friends")
    with OscarParty(oscar.port, "100003"):
        ryv.wait_for("Carol")
        assert {"Friends", "1", "/2"} <= set(ryv.texts()) and not ryv.shows("Bob")
        ryv.menu("F1", "Simple mode")
        ryv.menu("F1", "Show offline contacts")
        assert ryv.wait_for("Carol").y < ryv.wait_for("Offline").y < ryv.wait_for("Bob").y
    ryv.until(lambda screen: screen.find("Carol").y > screen.find("Offline").y, "Carol to go offline")


def test_the_menus_edit_the_servers_list(ryv, desktop, oscar, me):
    def name(item, command, text):
        choose(ryv, item, command)
        ryv.fill("Group name", text)
        ryv.key("Return")

    def server_has(groups):
        wait_until(lambda: {group: sorted(members.values()) for group, members in me.groups().items()} == groups,
                   f"the server to have {groups}")

    log_in(ryv, oscar, me)
    ryv.wait_for("Bob")
    name("100001", "Create new group", "Club")
    ryv.wait_for("Club")
    name("Work", "Rename group", "Office")
    name("Bob", "Rename contact", "Robert")
    choose(ryv, "Robert", "Move to group", "Club")
    server_has({"Friends": ["Carol"], "Office": [], "Club": ["Robert"]})
    ryv.until(lambda screen: (bob := screen.find("Robert")) and bob.y > screen.find("Club").y, "the move")

    choose(ryv, "Robert", "Copy contact name")
    wait_until(lambda: desktop.clipboard() == "100002", "the clipboard")
    choose(ryv, "Carol", "Delete contact")
    ryv.wait_gone("Carol")
    choose(ryv, "Office", "Delete group")
    server_has({"Friends": [], "Club": ["Robert"]})
    ryv.wait_gone("Office")

    choose(ryv, "Club", "Close groups")
    ryv.wait_gone("Robert")
    choose(ryv, "100001", "Close groups")
    ryv.wait_gone("Club")
    choose(ryv, "100001", "Open groups")
    ryv.wait_for("Robert")


def test_an_unread_contact_blinks_until_its_chat_is_opened_and_a_swipe_returns_there(ryv, oscar, me):
    def blinks(picture, row):
        for shown in True, False, True:
            ryv.until(lambda screen: (picture in screen.pictures_beside(row)) == shown, f"{picture} to blink")

    log_in(ryv, oscar, me)
    with OscarParty(oscar.port, "100003") as carol:
        carol.say(me.name, "hello")
        blinks("ryv_cl_msg_im", "Carol")
        ryv.double_tap("Friends")
        blinks("ryv_cl_group_closed", "Friends")

        ryv.key("Return", "Down", "Return")
        ryv.wait_for("hello")
        ryv.key("Escape")
        ryv.until(lambda screen: "tuk_status_online" in screen.pictures_beside("Carol"), "the mark to go")
        ryv.drag((20, 300), (300, 300))
        ryv.wait_for("hello")
