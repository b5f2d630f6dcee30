"""Changing the language of the program and of both plug-ins."""

from harness import Settings, tuk_account
from harness.settings import xmpp_account
from harness.tuk import press_button

# Where each module shows a text of its own, and that text in English and in Russian.
TEXTS = [
    (lambda ryv: ryv.key("F1"), "Preferences", "Настройки"),
    (lambda ryv: press_button(ryv, "ryv_status_offline"), "Global status", "Общий статус"),
    (lambda ryv: press_button(ryv, "tuk_status_offline"), "Away", "Отошёл"),
    (lambda ryv: press_button(ryv, "dov_status_offline"), "Away", "Отошёл"),
]


def expect_language(ryv, russian):
    ryv.wait_for("Меню" if russian else "Menu")
    for open_menu, *texts in TEXTS:
        open_menu(ryv)
        ryv.wait_for(texts[russian])
        ryv.key("Escape")


def test_russian_takes_effect_at_once_survives_a_restart_and_can_be_left(ryv):
    ryv.start(Settings(tuk_account("100001", "secret", 1), xmpp_account("alice", "secret", 1)), RYV_SCREEN="900x560")
    ryv.menu("F1", "Preferences", "Interface")
    ryv.choose("User interface language:", "Russian")
    ryv.tap("OK")
    expect_language(ryv, russian=True)

    ryv.terminate()
    ryv.start(RYV_SCREEN="900x560")
    expect_language(ryv, russian=True)

    ryv.menu("F1", "Настройки", "Интерфейс")
    ryv.choose("Язык интерфейса:", "English")
    ryv.tap("OK")
    expect_language(ryv, russian=False)


def test_the_russian_status_menus_fit_the_smallest_screen(ryv):
    ryv.start(Settings(tuk_account("100001", "secret", 1), xmpp_account("alice", "secret", 1), Lang="Russian"),
              RYV_SCREEN="240x320")
    for module in "ryv", "tuk", "dov":
        press_button(ryv, f"{module}_status_offline")
        ryv.wait_for("Отошёл")
        assert not [item.text for item in ryv.screen().of_kind("text") if item.x + item.width > 240]
        ryv.key("Escape")
