from harness import wait_until
from harness.settings import CONTACT_LISTS, Settings, tuk_account, u8
from harness.tuk import assert_well_formed, befriend, choose, go_online, log_in, wait_for_pictures
from oscar_party import OscarParty
from oscar_server import IGNORED, INVISIBLE, PASSWORD, VISIBLE
from oscar_wire import Reader


def test_an_empty_list_is_built_through_the_menus_and_kept(ryv, oscar, tmp_path):
    def name_it(text):
        ryv.key("ctrl+a", "BackSpace")
        ryv.type(text)
        ryv.key("Return")
        ryv.wait_for(text)

    me = oscar.add_user("100001")
    log_in(ryv, oscar, me)
    for group in "Друзья", "Work", "Doomed":
        choose(ryv, me.name, "Create new group")
        name_it(group)
    for group, name, alias in ("Друзья", "201", "Боб"), ("Work", "202", "Carol"), ("Doomed", "203", "Dave"), ("Work", "204", "Eve"):
        choose(ryv, group, "Add contact")
        ryv.fill("Account name", name)
        ryv.fill("Contact name", alias)
        ryv.key("F1")
        ryv.wait_for(alias)

    choose(ryv, "Work", "Rename group")
    name_it("Office")
    choose(ryv, "Carol", "Rename contact")
    name_it("Caroline")
    choose(ryv, "Eve", "Delete contact")
    ryv.wait_gone("Eve")
    choose(ryv, "Doomed", "Delete group")
    ryv.wait_gone("Doomed")
    choose(ryv, "Боб", "Move to group", "Office")
    expected = {"Друзья": {}, "Office": {"201": "Боб", "202": "Caroline"}}
    wait_until(lambda: me.groups() == expected, "the server's list")
    ryv.until(lambda screen: screen.find("Боб") and screen.find("Боб").y > screen.find("Office").y, "the move")
    assert len(me.names(0)) == 2

    for command in "Add to visible list", "Add to invis. list", "Add to ignore list":
        choose(ryv, "Caroline", command)
    wait_for_pictures(ryv, "Caroline", "tuk_status_offline", "tuk_in_vislist", "tuk_in_invislist", "tuk_in_ignorelist")
    choose(ryv, "Caroline", "Remove from invis. list")
    marks = "tuk_status_offline", "tuk_in_vislist", "tuk_in_ignorelist"
    wait_for_pictures(ryv, "Caroline", *marks)
    assert [me.names(kind) for kind in (VISIBLE, INVISIBLE, IGNORED)] == [{"202"}, set(), {"202"}]
    assert_well_formed(oscar, me, tmp_path)

    ryv.quit()
    stored = ryv.settings.sections[CONTACT_LISTS]
    for _ in range(2):
        wait_until(lambda: not me.online, "the logout")
        ryv.start()
        wait_for_pictures(ryv, "Caroline", *marks)
        go_online(ryv, me)
        ryv.quit()
        assert ryv.settings.sections[CONTACT_LISTS] == stored


def test_authorization_is_asked_for_and_granted_both_ways(ryv, oscar, tmp_path):
    me, bob = oscar.add_user("100001", needs_authorization=True), oscar.add_user("100002", needs_authorization=True)
    befriend(me)
    log_in(ryv, oscar, me)

    with OscarParty(oscar.port, bob.name) as party:
        choose(ryv, "Friends", "Add contact")
        ryv.fill("Account name", bob.name)
        ryv.key("F1")
        ryv.dismiss_warning("Contact is authorization required")
        wait_for_pictures(ryv, bob.name, "tuk_status_offline", "tuk_authorization_required")
        choose(ryv, bob.name, "Authorization request")
        ryv.fill("Enter request reason", "Это я")
        ryv.key("F1")
        assert "Это я".encode() in party.expect(0x13, 0x19)

        party.answer_authorization(me.name, True)
        ryv.wait_gone("tuk_authorization_required")
        party.ask_authorization(me.name, "Ответно")
        choose(ryv, bob.name, "Send message")
        ryv.wait_for_part("Accepted")
        ryv.wait_for_part("Ответно")
        ryv.menu("F2", "Authorization", "Accept")
        wait_until(lambda: bob.name in me.authorized, "the grant")
        ryv.tap("Minimize")
        wait_for_pictures(ryv, bob.name, "tuk_status_online")
    assert_well_formed(oscar, me, tmp_path)


def test_a_request_that_the_bot_held_back_shows_once_its_sender_has_answered(ryv, oscar):
    me, dave, eve = (oscar.add_user(name) for name in ("100001", "100003", "100004"))
    options = {"AntispamQuestion": "2 + 2?", "AntispamAnswer": "four", "AntispamConfirm": "Yes"}
    ryv.start(Settings(tuk_account(me.name, PASSWORD, oscar.port), CLColumns=u8(1), **options))
    go_online(ryv, me)

    with OscarParty(oscar.port, dave.name) as asker, OscarParty(oscar.port, eve.name) as spammer:
        for stranger in spammer, asker:
            stranger.ask_authorization(me.name, "Пусти")
            assert stranger.next_message().text == "2 + 2?"
        for text in "five", "four":
            spammer.say(me.name, text)
        spammer.set_status(0)
        asker.say(me.name, "FOUR")
        assert asker.next_message().text == "Yes"

        choose(ryv, ryv.wait_for(dave.name), "Send message")
        ryv.wait_for_part("Пусти")
        ryv.menu("F2", "Authorization", "Accept")
        reply = Reader(asker.expect(0x13, 0x1B))
        assert (reply.name(), reply.read("B")) == (me.name, 1)
        ryv.tap("Minimize")
        ryv.wait_for(dave.name)
        assert not ryv.shows(eve.name)


def test_edits_that_the_server_refuses_are_told_and_the_list_shows_what_it_keeps(ryv, oscar):
    # He asked for authorization after we had listed him, and the server now refuses his item unless it is marked.
    me, bob = oscar.add_user("100001"), oscar.add_user("100002", needs_authorization=True)
    befriend(me, (bob, "Bob"))
    me.add_group("Work")
    with OscarParty(oscar.port, bob.name):
        log_in(ryv, oscar, me)
        wait_for_pictures(ryv, "Bob", "tuk_status_online")

        choose(ryv, "Bob", "Rename contact")
        ryv.key("ctrl+a", "BackSpace")
        ryv.type("Robert")
        ryv.key("Return")
        ryv.dismiss_warning("Contact is authorization required")
        assert me.groups() == {"Friends": {bob.name: "Bob"}, "Work": {}}
        assert ryv.shows("Bob") and not ryv.shows("Robert")

        # Moved, he is listed again as awaiting authorization, and the server tells no more of him.
        choose(ryv, "Bob", "Move to group", "Work")
        ryv.dismiss_warning("Contact is authorization required")
        wait_until(lambda: me.groups() == {"Friends": {}, "Work": {bob.name: "Bob"}}, "the move")
        wait_for_pictures(ryv, "Bob", "tuk_status_offline", "tuk_authorization_required")
