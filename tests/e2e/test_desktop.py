"""Ryv among the desktop's own programs: session manager, tray, screen saver, and on other kinds of display."""

import subprocess
import sys

import screen_saver
from harness import Settings, tuk_account, u8, wait_until
from harness.settings import TUK
from session_manager import SessionManager


def with_bob(**options):
    return Settings(tuk_account("100001", "secret", 1), **options).with_contacts(
        TUK + "100001", {"Friends": {"100002": "Bob"}})


def test_only_the_end_of_the_session_quits_and_the_desktop_waits_for_the_settings(desktop, ryv):
    session = SessionManager(desktop.folder)
    ryv.launch(with_bob(), SESSION_MANAGER=session.address)
    session.accept()
    ryv.activate()
    session.save(shutdown=False)
    session.complete_save()
    session.save(shutdown=True)
    session.cancel_shutdown()

    ryv.menu("F1", "Hide offline contacts")
    ryv.menu("F1", "Preferences")
    session.save(shutdown=True)
    session.end_session()
    assert ryv.settings.options["CLOnlyOnline"] == u8(1)
    ryv.expect_exit()


def test_the_screen_saver_is_held_off_while_the_option_is_on(desktop, ryv):
    desktop.start_session_bus()
    calls = desktop.folder / "calls"
    with open(calls, "w") as output:
        desktop.spawn(sys.executable, screen_saver.__file__, stdout=output)
    desktop.wait_for_service(screen_saver.NAME)
    ryv.start(with_bob(GlobDontSleep=u8(1)))
    wait_until(calls.read_text, "the screen saver to be held")

    ryv.menu("F1", "Preferences", "General")
    ryv.check("Don't let device sleep", False)
    ryv.key("F1")
    wait_until(lambda: calls.read_text().endswith("held\nreleased\n"), "the screen saver to be released")


def test_a_tap_on_the_tray_icon_brings_the_window_back(desktop, ryv):
    desktop.start_window_manager()
    desktop.spawn("trayer", "--edge", "top", "--align", "left", "--widthtype", "request", stderr=subprocess.DEVNULL)
    desktop.run("xdotool", "search", "--sync", "--onlyvisible", "--class", "trayer")
    ryv.start(with_bob())
    ryv.key("alt+F4")
    wait_until(lambda: ryv.screen().minimized, "the window to be minimised")

    def tap_the_icon(screen):
        desktop.run("xdotool", "mousemove", 12, 12, "click", 1)
        return screen.active and not screen.minimized

    ryv.until(tap_the_icon, "the window to come back")
