import json
import math
import os
import pathlib
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import time

from .screen import Screen
from .settings import Settings
from .wait import PATIENCE, wait_until

TESTS = pathlib.Path(__file__).resolve().parents[2]
BUILD = pathlib.Path(os.environ.get("RYV_BUILD", TESTS.parent / "build/dev")).resolve()
PROGRAM = pathlib.Path(os.environ.get("RYV_PROGRAM", BUILD / "program"))

SANITIZERS = {
    "ASAN_OPTIONS": "verify_asan_link_order=0",
    "UBSAN_OPTIONS": "print_stacktrace=1",
    "LSAN_OPTIONS": f"print_suppressions=0:suppressions='{TESTS}/support/lsan.supp'",
    "TSAN_OPTIONS": f"halt_on_error=1:suppressions='{TESTS}/support/tsan.supp'",
}

# Where a report begins. UndefinedBehaviorSanitizer's begins with "runtime error", and a program that is killed may not
# come to the summary.
SANITIZER_REPORT = re.compile(
    r"^==\d+==ERROR: \w+Sanitizer|^WARNING: ThreadSanitizer|^SUMMARY: \w+Sanitizer|: runtime error: ", re.MULTILINE)

LEFT, RIGHT, WHEEL_UP, WHEEL_DOWN = 1, 3, 4, 5
DOUBLE_TAP_TIME, DOUBLE_TAP_DISTANCE = 0.55, 16


class Ryv:
    """A copy of the installed program on a desktop. It can be started and stopped any number of times.

    A target is a text or a picture's name (waited for), a compiled pattern, an Item, or a point of the window.
    Every reading of the screen comes after all input that was sent before it.
    """

    def __init__(self, desktop):
        self.desktop = desktop
        self._private = pathlib.Path(tempfile.mkdtemp(dir=desktop.folder))
        self.folder = self._private / "Ryv"
        shutil.copytree(PROGRAM, self.folder, ignore=shutil.ignore_patterns("settings.ryv", "History"))
        self.process = None
        self._taps = []
        desktop.check_at_exit(self.expect_no_sanitizer_report)

    # Running

    def start(self, settings=None, **env):
        """Returns when the window is up and has the keyboard. Takes variables such as RYV_SCREEN="240x320"."""
        self.launch(settings, **env)
        wait_until(self._ask, "the window")
        self.activate()
        return self

    def launch(self, settings=None, **env):
        """The same, but returns at once."""
        if settings:
            (self.folder / "settings.ryv").write_bytes(settings.pack())
        self._probe = self._private / "probe"
        self._probe.unlink(missing_ok=True)
        probe = {"LD_PRELOAD": str(BUILD / "tests/e2e/libRyvProbe.so"), "RYV_PROBE": str(self._probe)}
        with open(self._private / "stderr", "ab") as errors:
            self.process = self.desktop.spawn(self.folder / "Ryv", stderr=errors,
                                              env={**SANITIZERS, **probe, **{k: str(v) for k, v in env.items()}})

    def start_second(self):
        """Runs the program again from the same folder and returns its exit code."""
        with open(self._private / "stderr", "ab") as errors:
            return self.desktop.spawn(self.folder / "Ryv", stderr=errors, env=SANITIZERS).wait(PATIENCE)

    @property
    def running(self):
        return self.process is not None and self.process.poll() is None

    @property
    def stderr(self):
        return (self._private / "stderr").read_text(errors="replace")

    @property
    def settings(self):
        return Settings.parse((self.folder / "settings.ryv").read_bytes())

    def quit(self):
        """Through the main menu, from the contact list."""
        self.menu("F1", "Quit Ryv")
        self.expect_exit()

    def terminate(self, signal_number=signal.SIGTERM):
        self.process.send_signal(signal_number)
        self.expect_exit()

    def kill(self):
        self.process.kill()
        self.process.wait()
        self.process = None

    def expect_no_sanitizer_report(self):
        """Also for runs that were killed, whose exit code tells nothing."""
        errors = self._private / "stderr"
        text = errors.read_text(errors="replace") if errors.exists() else ""
        assert not (report := SANITIZER_REPORT.search(text)), f"A sanitizer reported:\n{text[report.start():][:20000]}"

    def expect_exit(self):
        """A sanitizer's report makes the exit code other than 0."""
        process, self.process = self.process, None
        assert (code := process.wait(PATIENCE)) == 0, f"Ryv ended with {code}:\n{self.stderr}"

    # Looking

    def screen(self):
        return wait_until(self._ask, "the window")

    def texts(self):
        return self.screen().texts

    def shows(self, text):
        return self.screen().find(text) is not None

    def until(self, condition, what="a condition"):
        """Waits until the condition holds for the Screen, and returns its value."""
        try:
            return wait_until(lambda: condition(self.screen()), what)
        except AssertionError as failure:
            raise AssertionError(f"{failure}\non the screen: {self.texts() if self.running else None}") from None

    def wait_for(self, text):
        return self.until(lambda screen: screen.find(text), repr(text))

    def wait_for_part(self, text):
        return self.wait_for(re.compile(re.escape(text)))

    def wait_gone(self, text):
        self.until(lambda screen: not screen.find(text), f"{text!r} to go")

    def field(self, label):
        return self.until(lambda screen: screen.field(label), f"the field {label!r}")

    def screenshot(self, path):
        screen = self.screen()
        self.desktop.run("import", "-silent", "-window", "root", "-crop",
                         f"{screen.width}x{screen.height}+{screen.x}+{screen.y}", "+repage", path)

    # Working it

    def activate(self):
        def focused(screen):
            if not screen.active:
                self.desktop.run("xdotool", "windowfocus", screen.window, check=False, stderr=subprocess.DEVNULL)
            return screen.active

        self.until(focused, "the keyboard")

    def resize(self, width, height):
        self._xdotool("windowsize", self.screen().window, width, height)
        self.until(lambda screen: (screen.width, screen.height) == (width, height), "the new size")

    def key(self, *keys):
        """By their X names: "F1", "Return", "Down", "ctrl+a"."""
        for key in keys:
            self._xdotool("key", "--delay", 0, key)
            self._settle()

    def type(self, text):
        """Short ASCII texts go key by key; anything else as through an input method."""
        if text.isascii() and text.isprintable() and len(text) < 100:
            self._xdotool("type", "--delay", 0, "--", text)
        else:
            self._ask(text)

    def tap(self, target):
        self._click(target, LEFT)

    def double_tap(self, target):
        self._click(target, "--repeat", 2, "--delay", 0, LEFT)

    def hold(self, target):
        """Tap-and-hold, which is the right button."""
        self._click(target, RIGHT)

    def drag(self, start, end):
        start, end = self._locate(start), self._locate(end)
        self._xdotool("mousemove", *start, "mousedown", LEFT, "mousemove", *end, "mouseup", LEFT)

    def wheel(self, target, notches):
        """Positive notches scroll down."""
        self._xdotool("mousemove", *self._locate(target), "click", "--repeat", abs(notches), "--delay", 0,
                      WHEEL_DOWN if notches > 0 else WHEEL_UP)

    def menu(self, soft_key, *path):
        """Opens the menu of "F1" or "F2" and taps its way through."""
        self.key(soft_key)
        for text in path:
            self.tap(text)

    def dismiss_warning(self, text):
        self.wait_for_part(text)
        self.key("F1")
        self.wait_gone(re.compile(re.escape(text)))

    def fill(self, label, text):
        self.tap(self._reveal(lambda screen: screen.field(label), label))
        self.key("ctrl+a", "BackSpace")
        self.type(str(text))

    def check(self, label, checked=True):
        box = self._reveal(lambda screen: next((i for i in screen.of_kind("check") if i.text == label), None), label)
        if box.checked != checked:
            self.tap((box.x + 6, box.center[1]))

    def choose(self, label, entry):
        """Picks an entry of the combo box with that label, or of that combo box."""
        combo = self._reveal(lambda screen: screen.field(label), label) if isinstance(label, str) else label
        self.tap((combo.x + combo.width - 6, combo.center[1]))
        self._xdotool("key", "--delay", 0, "Home", *["Down"] * combo.entries.index(entry), "Return")

    def _reveal(self, find, what):
        """Waits for an item, and scrolls its page until it can be seen."""

        def visible(screen):
            if (item := find(screen)) and item.scrolled_away:
                self.wheel((1, screen.height // 2), 1 if item.y > screen.height // 2 else -1)
                return None
            return item

        return self.until(visible, repr(what))

    def _locate(self, target):
        if isinstance(target, (str, re.Pattern)):
            target = self._reveal(lambda screen: screen.find(target), target)
        x, y = getattr(target, "center", target)
        screen = self.screen()
        return screen.x + x, screen.y + y

    def _click(self, target, *how):
        point = self._locate(target)
        # Two taps in one place would be taken for a double tap; by a tab strip even with others between them.
        for then, there in self._taps:
            if math.dist(point, there) < DOUBLE_TAP_DISTANCE:
                time.sleep(max(0, then + DOUBLE_TAP_TIME - time.monotonic()))
        self._xdotool("mousemove", *point, "click", "--delay", 0, *how)
        self._taps.append((time.monotonic(), point))
        self._settle()

    def _xdotool(self, *arguments):
        self.desktop.run("xdotool", *arguments)

    def _settle(self):
        """Waits until the input has been handled, or has ended the program."""
        self._request("")

    def _ask(self, text=""):
        assert self.running, f"Ryv has ended:\n{self.stderr}"
        screen = json.loads(self._request(text) or "{}")
        return Screen(**screen) if screen else None

    def _request(self, text):
        with socket.socket(socket.AF_UNIX) as probe:
            probe.settimeout(PATIENCE)
            try:
                probe.connect(str(self._probe))
                probe.sendall(text.encode())
                probe.shutdown(socket.SHUT_WR)
                return b"".join(iter(lambda: probe.recv(1 << 16), b""))
            except (FileNotFoundError, ConnectionError):
                return None
