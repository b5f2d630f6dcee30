"""Starting Ryv with 2,000 stored contacts, against an empty Qt window.

Both are watched from outside, in the X server's frame buffer: a program has started when a band across its window
looks as it does once the program has come to rest.
"""

import mmap
import pathlib
import re
import statistics
import struct
import time

from harness import Desktop, Ryv, Settings, tuk_account, wait_until
from harness.program import BUILD
from harness.settings import TUK

CONTACTS, GROUPS, ROUNDS = 2000, 20, 15
BAND_TOP, BAND_HEIGHT = 300, 20


class Band:
    """Rows of the screen that cross the middle of a window in the top left corner."""

    def __init__(self, desktop):
        with open(desktop.frame_buffer, "rb") as file:
            self.memory = mmap.mmap(file.fileno(), 0, prot=mmap.PROT_READ)
        header = struct.unpack_from(">25I", self.memory)
        header_size, row_size, colors = header[0], header[12], header[19]
        self.start = header_size + 12 * colors + BAND_TOP * row_size
        self.end = self.start + BAND_HEIGHT * row_size

    def look(self):
        return self.memory[self.start:self.end]


def at_rest(desktop, band, program):
    blank = band.look()
    process = desktop.spawn(program)
    time.sleep(3)
    picture = band.look()
    assert picture != blank, f"{program} shows nothing"
    stop(process, band, picture)
    return picture


def measure(desktop, band, program, picture):
    """Milliseconds to the picture, and resident megabytes a moment later."""
    started = time.perf_counter()
    process = desktop.spawn(program)
    while band.look() != picture:
        assert time.perf_counter() - started < 30, f"{program} did not come up"
        time.sleep(0.0005)
    elapsed = time.perf_counter() - started
    time.sleep(0.3)
    resident = re.search(r"VmRSS:\s*(\d+)", pathlib.Path(f"/proc/{process.pid}/status").read_text())
    stop(process, band, picture)
    return elapsed * 1000, int(resident[1]) / 1024


def stop(process, band, picture):
    process.terminate()
    process.wait()
    wait_until(lambda: band.look() != picture, "the window to go")


def stored_list():
    groups = {f"Group {g}": {str(200000 + i): f"Contact {i}" for i in range(g, CONTACTS, GROUPS)} for g in range(GROUPS)}
    return Settings(tuk_account("100001", "secret", 1)).with_contacts(TUK + "100001", groups)


def main():
    with Desktop(mapped=True) as desktop:
        folder = Ryv(desktop).folder
        (folder / "settings.ryv").write_bytes(stored_list().pack())
        band = Band(desktop)
        programs = folder / "Ryv", BUILD / "bench/empty_window"
        pictures = [at_rest(desktop, band, program) for program in programs]
        rounds = [[measure(desktop, band, *pair) for pair in zip(programs, pictures)] for _ in range(ROUNDS)]

    (time_ryv, size_ryv), (time_qt, size_qt) = (map(statistics.median, zip(*runs)) for runs in zip(*rounds))
    ratio, more = time_ryv / time_qt, size_ryv - size_qt
    print("Start to a list of 2,000 contacts, against an empty Qt window", f"{time_ryv:.0f} ms", f"{time_qt:.0f} ms",
          f"{ratio:.2f}x", "3x", "met" if ratio <= 3 else "short", sep="\t")
    print("Resident memory, likewise", f"{size_ryv:.1f} MB", f"{size_qt:.1f} MB", f"{more:+.1f} MB", "+10 MB",
          "met" if more <= 10 else "short", sep="\t")


if __name__ == "__main__":
    main()
