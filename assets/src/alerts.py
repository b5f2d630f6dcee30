"""The standard alerts: soft chimes, 16-bit mono."""

import math
import struct
import wave

RATE = 22050

# Event, vibration code, peak level, seconds, and notes as (start in seconds, hertz).
ALERTS = [
    ("incoming", "1111", 0.55, 0.65, [(0, 784.0), (0.11, 1046.5)]),
    ("sent", "0", 0.30, 0.22, [(0, 659.3)]),
    ("online", "11", 0.42, 0.70, [(0, 523.3), (0.09, 659.3), (0.18, 784.0)]),
]


def _note(time, hertz, length):
    """A struck bar: a quick rise, and overtones that die before the fundamental does."""
    if time < 0:
        return 0
    overtones = ((1, 1), (2, 0.22), (4, 0.06))
    return min(1, time / 0.006) * sum(
        level * math.sin(math.tau * hertz * n * time) * math.exp(-5 * n**0.7 * time / length) for n, level in overtones)


def _chime(peak, length, notes):
    times = [number / RATE for number in range(int(length * RATE))]
    samples = [min(1, (length - time) / 0.05) * sum(_note(time - start, hertz, length) for start, hertz in notes)
               for time in times]
    gain = 32767 * peak / max(map(abs, samples))
    return b"".join(struct.pack("<h", round(sample * gain)) for sample in samples)


def build(assets):
    target = assets / "Alerts" / "RYV PDA alerts"
    target.mkdir(parents=True, exist_ok=True)
    index = "[RyvAlerts]\r\n"
    for event, vibration, peak, length, notes in ALERTS:
        with wave.open(str(target / f"{event}.wav"), "wb") as sound:
            sound.setparams((1, 2, RATE, 0, "NONE", ""))
            sound.writeframes(_chime(peak, length, notes))
        index += f"{event}={event}.wav {vibration}\r\n"
    (target / "_alerts.ini").write_bytes(index.encode())
