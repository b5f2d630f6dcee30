"""Starting Ryv with 2,000 stored contacts, against an empty Qt window.

Both are watched from outside, in the X server's frame buffer: a program has started when a band across its window
looks as it does once the program has come to rest.
"""

import statistics
import time

from harness import Desktop, Ryv, Settings, tuk_account, wait_until
from harness.settings import TUK
from support.outside import EMPTY_WINDOW, Patch, report, resident_megabytes

CONTACTS, GROUPS, ROUNDS = 2000, 20, 15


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
    resident = resident_megabytes(process)
    stop(process, band, picture)
    return elapsed * 1000, resident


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
        band = Patch(desktop, 0, 300, 360, 20)
        programs = folder / "Ryv", EMPTY_WINDOW
        pictures = [at_rest(desktop, band, program) for program in programs]
        rounds = [[measure(desktop, band, *pair) for pair in zip(programs, pictures)] for _ in range(ROUNDS)]

    (time_ryv, size_ryv), (time_qt, size_qt) = (map(statistics.median, zip(*runs)) for runs in zip(*rounds))
    ratio, more = time_ryv / time_qt, size_ryv - size_qt
    report("Start to a list of 2,000 contacts, against an empty Qt window", f"{time_ryv:.0f} ms", f"{time_qt:.0f} ms",
           f"{ratio:.2f}x", "3x", ratio <= 3)
    report("Resident memory, likewise", f"{size_ryv:.1f} MB", f"{size_qt:.1f} MB", f"{more:+.1f} MB", "+10 MB",
           more <= 10)


if __name__ == "__main__":
    main()
