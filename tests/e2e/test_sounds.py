"""Alerts, as a real sound server hears them."""

import array
import subprocess
import threading

import pytest

from harness import u8, u32, wait_until
from harness.chat import open_chat, wait_for_log
from harness.xmpp import log_in_to, set_status, wait_for_status


class Speaker:
    """PulseAudio's null sink, recorded."""

    def __init__(self, desktop):
        self.desktop = desktop
        socket = desktop.folder / "pulse-socket"
        desktop.env["PULSE_SERVER"] = f"unix:{socket}"
        desktop.spawn("pulseaudio", "-n", "--exit-idle-time=-1", "--use-pid-file=no", "--realtime=no", "--disable-shm",
                      "-L", "module-null-sink sink_name=speaker norewinds=1",
                      "-L", f"module-native-protocol-unix auth-anonymous=1 socket={socket}", stderr=subprocess.DEVNULL)
        wait_until(socket.exists, "PulseAudio")
        self.recorder = desktop.spawn("parec", "--device=speaker.monitor", "--format=s16le", "--channels=2",
                                      "--latency-msec=50", stdout=subprocess.PIPE)
        self.peaks = []
        threading.Thread(target=self._listen, daemon=True).start()
        wait_until(lambda: self.peaks, "the recording")

    def _listen(self):
        while len(block := self.recorder.stdout.read(4096)) == 4096:
            samples = array.array("h", block)
            self.peaks.append(min(max(samples[0::2]), max(samples[1::2])))

    def next_sound(self):
        """Waits for a sound and its end, and returns the peak that both channels reached."""
        wait_until(lambda: any(self.peaks), "a sound")
        wait_until(lambda: not self.desktop.run("pactl", "list", "short", "sink-inputs") and not any(self.peaks[-10:]),
                   "its end")
        peaks, self.peaks = self.peaks, []
        return max(peaks)


@pytest.fixture
def speaker(desktop):
    return Speaker(desktop)


def test_a_message_is_heard_at_the_volume_of_the_options(speaker, ryv, prosody, bob):
    peaks = []
    for volume in 10, 3:
        log_in_to(prosody, ryv, options={"AlertVol": u32(volume)})
        bob.send_message("alice", "ping")
        peaks.append(speaker.next_sound())
        ryv.terminate()
    assert peaks[0] > 1000 and peaks[1] / peaks[0] == pytest.approx(0.3, abs=0.1)


@pytest.mark.parametrize("reason", ["sound is off", "the user is busy", "the file is cut short"])
def test_no_sound_is_played_when(reason, speaker, ryv, prosody, bob):
    pack = ryv.folder / "Alerts/RYV PDA alerts"
    if reason == "the file is cut short":
        (pack / "incoming.wav").write_bytes(b"RIFF")
    # A preview plays whatever the options say, and after anything that was queued. This one can hardly be heard.
    header = (pack / "sent.wav").read_bytes()[:44]
    (pack / "sent.wav").write_bytes(header + b"\x40\x00" * 8000)

    log_in_to(prosody, ryv, options={"AlertSoundOn": u8(reason != "sound is off")}, RYV_SCREEN="900x560")
    if reason == "the user is busy":
        set_status(ryv, "Occupied")
        wait_for_status(ryv, "occupied")
    open_chat(ryv, "Bob")
    bob.send_message("alice", "ping")
    wait_for_log(ryv, "Bob", "ping")
    ryv.key("F1")

    ryv.menu("F1", "Preferences", "Alerts", "Alerts...", "Message sent")
    assert speaker.next_sound() < 100
