"""Tab dialogs, menus, pickers and smilies in a real window, worked in the gallery program."""

import shutil

import pytest

from harness.program import BUILD

SCREENS = {"small": {"RYV_SCREEN": "240x320"}, "default": {}, "dense": {"RYV_SCREEN": "480x640", "RYV_DPI": 192}}


@pytest.fixture(params=SCREENS)
def gallery(ryv, request):
    shutil.copy(BUILD / "tests/app/ui/gallery", ryv.folder / "Ryv")
    return ryv.start(**SCREENS[request.param])


def test_keys_alone_reach_everything_and_a_menu_survives_a_resize(gallery):
    gallery.key("Down", "space", "Tab")
    gallery.type("Ann")
    assert gallery.screen().of_kind("check")[0].checked
    assert gallery.field("User name").text == "Ann"

    gallery.key("shift+Tab", "Up", "Right", "Down", "Right", "Right", "Return")
    gallery.wait_for("Picture 1")

    gallery.key("F1", "Down", "Return", "Down")
    screen = gallery.screen()
    gallery.resize(screen.height, screen.width)
    gallery.key("Return")
    gallery.wait_for("Command 101")

    gallery.key("F1", "Up")
    gallery.wait_for("Item 29")
    gallery.key("Return")
    gallery.wait_for("Command 29")


def test_the_mouse_reaches_everything(gallery):
    gallery.choose("Mode:", "Groups")
    assert gallery.field("Mode:").text == "Groups"

    gallery.tap("Smilies")
    gallery.tap((12, gallery.wait_for("Ryv PDA").center[1] * 2 + 12))
    gallery.wait_for("Picture 0")

    gallery.tap("Menu")
    gallery.tap("More")
    gallery.tap("Sub 3")
    gallery.wait_for("Command 103")


def test_smilies_move(gallery, tmp_path):
    def picture():
        gallery.screenshot(tmp_path / "screen.ppm")
        return (tmp_path / "screen.ppm").read_bytes()

    gallery.key("Right")
    seen = set()
    gallery.until(lambda _: seen.add(picture()) or len(seen) > 2, "three different pictures")
