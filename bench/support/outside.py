"""Watching a program from outside, so that it runs exactly as it is shipped."""

import mmap
import pathlib
import re
import struct
import time

from harness.program import BUILD

EMPTY_WINDOW = BUILD / "bench/empty_window"


class Patch:
    """A rectangle of a mapped desktop's frame buffer. With no window manager, a window lies in the top left corner."""

    def __init__(self, desktop, x, y, width, height):
        with open(desktop.frame_buffer, "rb") as file:
            self._memory = mmap.mmap(file.fileno(), 0, prot=mmap.PROT_READ)
        header = struct.unpack_from(">25I", self._memory)
        header_size, pixel_size, row_size, colors = header[0], header[11] // 8, header[12], header[19]
        left = header_size + 12 * colors + x * pixel_size
        starts = (left + row * row_size for row in range(y, y + height))
        self._rows = [slice(start, start + width * pixel_size) for start in starts]

    def look(self):
        return b"".join(self._memory[row] for row in self._rows)


def resident_megabytes(process):
    return int(re.search(r"Rss:\s*(\d+)", pathlib.Path(f"/proc/{process.pid}/smaps_rollup").read_text())[1]) / 1024


def cpu_seconds(process):
    """Of all its threads, to the nanosecond. The clock's id is the one that clock_getcpuclockid() gives."""
    return time.clock_gettime(~process.pid << 3 | 2)


def report(what, figure, baseline, result, goal, met):
    print(what, figure, baseline, result, goal, "met" if met else "short", sep="\t", flush=True)
