import signal

import pytest

from harness import Ryv, Settings, tuk_account, u8, wait_until
from harness.settings import TUK


def one_account(**options):
    return Settings(tuk_account("100001", "secret", 1), **options).with_contacts(
        TUK + "100001", {"Friends": {"100002": "Bob"}, "Work": {"100003": "Carol"}})


def test_the_first_start_opens_the_accounts_pane_and_later_ones_the_list(ryv):
    ryv.start()
    ryv.wait_for("Accounts")
    ryv.key("F2")
    ryv.wait_for("Menu")
    ryv.key("F1")
    assert not ryv.shows("Add/find users")
    ryv.tap("Quit Ryv")
    ryv.expect_exit()

    ryv.start(one_account())
    ryv.wait_for("Bob")
    assert ryv.shows("Ryv PDA") and not ryv.shows("Accounts")


def test_quit_keeps_the_mode_and_what_is_folded(ryv):
    ryv.start(one_account())
    ryv.double_tap("Work")
    ryv.menu("F1", "Simple mode")
    ryv.double_tap("Offline")
    ryv.quit()

    ryv.start()
    ryv.wait_for("Offline")
    assert not ryv.shows("Bob")
    ryv.menu("F1", "Group mode")
    ryv.wait_for("Bob")
    assert not ryv.shows("Carol")


@pytest.mark.parametrize("signal_number, soft_key, path", [
    (signal.SIGTERM, "F1", ["Preferences"]),
    (signal.SIGINT, "F1", ["Add/find users"]),
    (signal.SIGHUP, "F2", ["Network settings"]),
])
def test_a_signal_saves_from_inside_a_menu_or_dialog(ryv, signal_number, soft_key, path):
    ryv.start(one_account())
    ryv.wait_for("Account")
    ryv.menu("F1", "Hide offline contacts")
    ryv.menu(soft_key, *path)
    ryv.terminate(signal_number)
    assert ryv.settings.options["CLOnlyOnline"] == u8(1)
    assert len(ryv.settings.accounts) == 1


def test_a_signal_during_the_first_start_saves_too(ryv):
    ryv.start()
    ryv.wait_for("Accounts")
    ryv.terminate()
    assert "CLMode" in ryv.settings.options


def test_closing_minimises_and_a_second_start_brings_the_window_back(desktop, ryv):
    desktop.start_window_manager()
    ryv.start(one_account())
    ryv.key("alt+F4")
    wait_until(lambda: ryv.screen().minimized, "the window to be minimised")

    assert ryv.start_second() == 1
    ryv.until(lambda screen: screen.active and not screen.minimized, "the window to come back")


def test_a_copy_of_the_folder_runs_beside_the_first(desktop, ryv):
    ryv.start(one_account())
    copy = Ryv(desktop).start()
    copy.wait_for("Accounts")
    copy.terminate()
    ryv.wait_for("Bob")


def test_full_screen_hides_the_title_strip(ryv):
    ryv.start(one_account(GlobFullScreen=u8(1)))
    assert ryv.wait_for("100001").y < 10
    assert not ryv.shows("Ryv PDA")
