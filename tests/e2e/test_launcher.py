"""The entry in the applications menu that ./run installs, as a desktop's menu finds it."""

import filecmp
import json
import shutil
import subprocess
import sys

import pytest

from harness.program import PROGRAM, TESTS

INSTALL = TESTS.parent / "tools/install-launcher"

# GIO reads the menus' folders where freedesktop.org desktops keep them, and most desktops list their
# applications through it. It drops an entry whose program it cannot find.
MENU = """
import json, gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib
found = [app for app in Gio.AppInfo.get_all() if app.get_id() == "ryv.desktop" and app.should_show()]
print(json.dumps(found and {"name": found[0].get_name(), "categories": found[0].get_categories(),
                            "icon": found[0].get_icon().to_string(),
                            "argv": GLib.shell_parse_argv(found[0].get_commandline())[1]}))
"""


@pytest.mark.parametrize("data_home", [None, "data"], ids=["home", "XDG_DATA_HOME"])
@pytest.mark.parametrize("name", ["ryv", 'my "ryv" $HOME `id` \\'], ids=["plain", "quoted"])
def test_the_menu_finds_ryv_in_the_installed_folder(tmp_path, data_home, name):
    folder = tmp_path / name
    shutil.copytree(PROGRAM, folder, symlinks=True)
    env = {"PATH": "/usr/bin:/bin", "HOME": str(tmp_path / "home"), "XDG_DATA_DIRS": str(tmp_path / "nothing")}
    if data_home:
        env["XDG_DATA_HOME"] = str(tmp_path / data_home)
    data = tmp_path / (data_home or "home/.local/share")

    subprocess.run([INSTALL, folder], env=env, check=True)
    entry = data / "applications/ryv.desktop"
    subprocess.run(["desktop-file-validate", entry], check=True)
    assert filecmp.cmp(data / "icons/hicolor/256x256/apps/ryv.png", folder / "ryv.png", shallow=False)

    found = json.loads(subprocess.run([sys.executable, "-c", MENU], env=env, stdout=subprocess.PIPE, check=True).stdout)
    assert found == {"name": "Ryv", "categories": "Network;InstantMessaging;", "icon": "ryv",
                     "argv": [str(folder / "Ryv")]}

    # Again, as when ./run upgrades the program: still one entry.
    subprocess.run([INSTALL, folder], env=env, check=True)
    assert [path.name for path in (data / "applications").iterdir()] == ["ryv.desktop"]
