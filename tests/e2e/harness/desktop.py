import contextlib
import os
import pathlib
import subprocess
import tempfile

from .wait import wait_until


class Desktop:
    """A display and a home folder of their own, with no window manager, session bus or sound server unless started.

    `env` is the environment of everything that runs on it. All of that ends with the `with` block.
    """

    def __init__(self, mapped=False):
        """A mapped display keeps its pixels in the file `frame_buffer`, in XWD format."""
        self._mapped = mapped

    def __enter__(self):
        self._folder = tempfile.TemporaryDirectory(prefix="ryv-e2e-")
        self.folder = pathlib.Path(self._folder.name)
        self.env = {"PATH": os.environ["PATH"], "LANG": "C.UTF-8", "TZ": "UTC", "HOME": str(self.folder),
                    "XDG_RUNTIME_DIR": str(self.folder), "DBUS_SESSION_BUS_ADDRESS": "disabled:",
                    "QT_QPA_PLATFORM": "xcb", "QT_XCB_GL_INTEGRATION": "none"}
        self._processes = []
        self._checks = []
        self.frame_buffer = self.folder / "Xvfb_screen0"
        mapping = ("-fbdir", self.folder) if self._mapped else ()
        self._display = self.spawn("Xvfb", "-displayfd", "1", "-screen", "0", "1280x1280x24", "-dpi", "96", "-noreset",
                                   "-nolisten", "tcp", "-extension", "GLX", *mapping, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL)
        self.env["DISPLAY"] = f":{int(self._display.stdout.readline())}"
        # A key that is released late on a busy machine must not repeat.
        self.run("xset", "r", "off")
        return self

    def __exit__(self, *_):
        for process in reversed(self._processes):
            process.terminate()
            with contextlib.suppress(subprocess.TimeoutExpired):
                process.wait(10)
            process.kill()
            process.wait()
        try:
            for check in self._checks:
                check()
        finally:
            self._folder.cleanup()

    def check_at_exit(self, check):
        """Runs the check when all on the desktop has ended, however it ended. An AssertionError fails the test."""
        self._checks.append(check)

    def spawn(self, *command, env=None, **options):
        process = subprocess.Popen(list(map(str, command)), env={**self.env, **(env or {})}, **options)
        self._processes.append(process)
        return process

    def run(self, *command, check=True, **options):
        """Returns what the command printed."""
        return subprocess.run(list(map(str, command)), env=self.env, stdout=subprocess.PIPE, check=check, timeout=120,
                              **options).stdout

    def end_display(self):
        """As some desktops do when the user logs out."""
        self._display.terminate()

    def start_window_manager(self):
        """Needed only to minimise or close a window."""
        # It announces its desktops before it is ready, and may overlook a window that appears in between.
        ready = self.folder / "openbox-ready"
        self.spawn("openbox", "--sm-disable", "--startup", f"touch {ready}", stderr=subprocess.DEVNULL)
        wait_until(ready.exists, "openbox")

    def start_session_bus(self):
        bus = self.spawn("dbus-daemon", "--session", "--nofork", "--print-address",
                         f"--address=unix:path={self.folder}/bus", stdout=subprocess.PIPE)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()

    def wait_for_service(self, name):
        wait_until(lambda: b"true" in self.run("dbus-send", "--print-reply", "--dest=org.freedesktop.DBus", "/",
                                               "org.freedesktop.DBus.NameHasOwner", f"string:{name}"), name)

    def focus_elsewhere(self):
        """Gives the keyboard to another program's window, and returns once it has it."""
        self.spawn("xlogo", "-geometry", "50x50-0-0", "-name", "elsewhere", stderr=subprocess.DEVNULL)
        self.run("xdotool", "search", "--sync", "--onlyvisible", "--name", "elsewhere", "windowfocus", "--sync")

    def clipboard(self):
        return self.run("xclip", "-out", "-selection", "clipboard", check=False).decode()
