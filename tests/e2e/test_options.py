"""The options dialog, and the dialogs that it leads to."""

from harness import Settings, tuk_account, u8, u32
from harness.settings import NETWORK, TUK

SIZE = {"RYV_SCREEN": "900x560"}  # Every tab is in view.

# Tab, label, key, and the value that a tap gives in place of the default.
BOXES = [
    ("General", "Show tray icon", "GlobTrayIcon", 0),
    ("General", "Don't let device sleep", "GlobDontSleep", 1),
    ("General", "Full screen", "GlobFullScreen", 1),
    ("General", "Wide menus", "GlobWideMenu", 0),
    ("Contact list", "Show only online contacts", "CLOnlyOnline", 1),
    ("Contact list", "Don't show additional icons", "CLDontShowIcon", 1),
    ("Events", "Sign on", "Sign on", 1),
    ("Events", "Sign off", "Sign off", 1),
    ("Events", "Disable tray icon blinking", "Dont blinking", 1),
    ("Events", "Don't show if status is Occupied or N/A", "Dont show if occupied", 1),
    ("Events", "Don't show if Ryv is active", "Dont show if active", 0),
    ("Events", "Wake up device", "Wake up", 1),
    ("Events", "Show tray messages", "Show msg", 0),
    ("Events", "Turn off events", "Turn off", 1),
    ("Events", "Use led blinking indication", "Use blinking", 0),
    ("Alerts", "Don't play if status is Occupied or N/A", "AlertsSoftMode", 0),
    ("Alerts", "Sound on", "AlertSoundOn", 0),
    ("Alerts", "Vibra on", "AlertVibraOn", 0),
    ("Interface", "Turn off smilies", "UseSmile", 0),
    ("History", 'Save message history for "Not in list"', "HistSaveNotInList", 0),
    ("History", "Show history in messaging window", "HistShowInMW", 0),
    ("History", "Save message history", "HistSaveHist", 0),
    ("Anti-spam", "Accept messages only from contacts in my list", "AntispamMsgsFromCL", 1),
    ("Anti-spam", "Enable Anti-spam bot", "AntispamEnable", 0),
]


def open_options(ryv, settings=None):
    ryv.start(settings, **SIZE)
    ryv.menu("F1", "Preferences")


def with_an_account():
    return Settings(tuk_account("100001", "secret", 1))


def test_a_new_user_adds_sets_up_and_deletes_accounts(ryv):
    ryv.start()
    for number in "100001", "100002":
        ryv.tap("Add")
        ryv.tap("Tuk")
        ryv.fill("Tuk# / E-mail", number)
        ryv.fill("Password", "secret")
        ryv.key("Return")
        ryv.wait_for(f"Tuk {number}")
    ryv.tap("Tuk 100001")
    ryv.tap("Delete")
    ryv.wait_gone("Tuk 100001")
    ryv.tap("Settings")
    ryv.fill("Tuk# / E-mail", "100003")
    ryv.key("F1")
    ryv.fill("Tuk# / E-mail", "100004")
    ryv.terminate()
    assert [(kind, values["Account name"]) for kind, values in ryv.settings.accounts] == [(TUK, b"100003")]

    ryv.start()
    ryv.wait_for_part("100003")
    assert not ryv.shows("Add")


def test_every_option_survives_a_signal_and_a_quit_and_cancel_stores_none(ryv):
    (ryv.folder / "Skins/Bare").mkdir()
    for kind in "Alerts", "Smilies":
        (ryv.folder / kind / "Other").symlink_to(f"RYV PDA {kind.lower()}")
    open_options(ryv, with_an_account())

    ryv.tap("Contact list")
    ryv.choose("Mode:", "Simple")
    ryv.choose("Columns:", "3")
    ryv.tap("Alerts")
    ryv.tap(ryv.field("Volume:"))
    ryv.key("Home", "Right", "Tab", "Tab", "Home")
    ryv.tap("Interface")
    ryv.choose("Skin/Icons:", "Bare")
    ryv.choose("Smilies:", "Other")
    ryv.tap("History")
    ryv.fill("- Number of messages to show", 17)
    ryv.tap("Anti-spam")
    ryv.fill("Your anti-spam question:", "Two and two?")
    ryv.fill("The right answer to your question:", "Четыре")
    ryv.fill("Your message after the right answer:", "Come in")
    ryv.tap("Connection")
    ryv.choose("Proxy type", "SOCKS 5")
    ryv.check("Authentication (if needed)")
    for label, text in ("Server name", "gate"), ("Port", 1080), ("User name", "me"), ("User password", "sesame"):
        ryv.fill(label, text)
    shown = None
    for tab, label, _, _ in BOXES:
        if tab != shown:
            ryv.tap(shown := tab)
        ryv.tap(label)
    ryv.key("F1")
    ryv.terminate()

    def check_stored():
        expected = {key: u8(value) for _, _, key, value in BOXES} | {
            "CLMode": u8(0), "CLColumns": u8(3), "AlertVol": u32(2), "AlertPackName": b"Other", "SkinName": b"Bare",
            "SmilePack": b"Other", "HistMsgCountForShow": u8(17), "AntispamQuestion": b"Two and two?",
            "AntispamAnswer": "Четыре".encode(), "AntispamConfirm": b"Come in"}
        assert {key: ryv.settings.options[key] for key in expected} == expected
        proxy = ryv.settings.sections[NETWORK]
        assert b"sesame" not in proxy.pop("Proxy password")
        assert proxy == {"Proxy type": u8(3), "Proxy hostname": b"gate", "Proxy port": u32(1080), "Proxy auth": u8(1),
                         "Proxy login": b"me"}

    check_stored()
    open_options(ryv)
    ryv.key("F1")
    ryv.tap("Wide menus")
    ryv.tap("Connection")
    ryv.fill("Server name", "elsewhere")
    ryv.key("F2")
    ryv.quit()
    check_stored()


def test_a_colour_scheme_is_edited_saved_reset_and_loaded_again(ryv, tmp_path):
    def in_the_scheme(*steps):
        """Returns the first colour as it is stored afterwards."""
        open_options(ryv, None if (ryv.folder / "settings.ryv").exists() else with_an_account())
        ryv.tap("Interface")
        ryv.tap("Colors...")
        for step in steps:
            step()
        ryv.wait_for("Account name text")
        ryv.key("F1")
        ryv.wait_for("Colors...")
        ryv.terminate()
        return tuple(ryv.settings.options["Colors"][:3])

    def edit():
        ryv.menu("F2", "Change")
        for label, value in ("R:", 1), ("G:", 2), ("B:", 3):
            row = ryv.wait_for(label)
            ryv.tap(next(field for field in ryv.screen().of_kind("edit") if field.beside(row)))
            ryv.key("ctrl+a")
            ryv.type(str(value))
        ryv.key("F1")

    def save():
        ryv.menu("F2", "Save")
        ryv.key("ctrl+a")
        ryv.type(f"{tmp_path}/mine")
        ryv.key("Return")

    def reset():
        ryv.menu("F2", "Default")

    def load():
        ryv.menu("F2", "Load")
        ryv.double_tap("mine.ini")

    assert in_the_scheme(edit, save, reset, load) == (1, 2, 3)
    assert "=030201" in (tmp_path / "mine.ini").read_text()
    assert in_the_scheme(reset) != (1, 2, 3)
