"""The program is ended with menus, dialogs and chats open, and both networks busy."""

from harness.tuk import choose


def open_a_menu_or_dialog(busy):
    ryv, contact = busy.ryv, busy.dice.choice(busy.talkers)
    busy.dice.choice([
        lambda: ryv.hold(contact.alias),
        lambda: ryv.menu("F1", "Add/find users"),
        lambda: ryv.menu("F1", "Add/find users", busy.ann.me),
        lambda: ryv.menu("F1", "View/change my details", contact.me),
        lambda: ryv.menu("F1", "Preferences", "Accounts", "Settings"),
        lambda: choose(ryv, contact.alias, "Contact details"),
        lambda: choose(ryv, contact.alias, "Message history"),
        lambda: choose(ryv, contact.alias, "Rename contact"),
        lambda: (busy.open_chat(contact), ryv.key("F2")),
    ])()
    busy.linger(0.2)


def test_a_signal_right_after_writing_to_both(busy):
    busy.start_online()
    first, second = busy.dice.sample(busy.talkers, 2)
    busy.open_chat(first)
    busy.write(first)
    busy.close_chat()
    busy.open_chat(second)
    busy.linger(0.3)
    busy.write(second)
    busy.terminate()
    for talker in busy.talkers:
        assert talker.heard == set(busy.sent[talker])


def test_a_signal_inside_a_menu_or_dialog(busy):
    for _ in range(3):
        busy.start_online()
        open_a_menu_or_dialog(busy)
        busy.terminate()


def test_the_display_ends_under_a_menu_or_dialog(busy, desktop):
    old = busy.settings_path.read_bytes()
    busy.start_online()
    open_a_menu_or_dialog(busy)
    desktop.end_display()
    busy.ryv.expect_exit()
    busy.check()
    assert busy.settings_path.read_bytes() != old
