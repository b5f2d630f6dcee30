"""SIGTERM with menus, dialogs and chats open, and both networks busy."""

from harness.tuk import choose


def test_a_signal_with_both_chats_open(busy):
    for in_menu in False, True:
        busy.start_online()
        first, second = busy.dice.sample(busy.talkers, 2)
        busy.open_chat(first)
        busy.write(first)
        busy.close_chat()
        busy.open_chat(second)
        busy.linger(0.3)
        busy.write(second)
        if in_menu:
            busy.ryv.key("F2")
        busy.terminate()
        for talker in busy.talkers:
            assert talker.heard == set(busy.sent[talker])


def test_a_signal_inside_a_menu_or_dialog(busy):
    ryv, contact = busy.ryv, busy.dice.choice(busy.talkers)
    places = [
        lambda: ryv.hold(contact.alias),
        lambda: ryv.menu("F1", "Add/find users"),
        lambda: ryv.menu("F1", "Add/find users", busy.ann.me),
        lambda: ryv.menu("F1", "View/change my details", contact.me),
        lambda: ryv.menu("F1", "Preferences", "Accounts", "Settings"),
        lambda: choose(ryv, contact.alias, "Contact details"),
        lambda: choose(ryv, contact.alias, "Message history"),
        lambda: choose(ryv, contact.alias, "Rename contact"),
    ]
    for go_there in busy.dice.sample(places, 3):
        busy.start_online()
        go_there()
        busy.linger(0.2)
        busy.terminate()
