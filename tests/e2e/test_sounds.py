"""Alerts, as a real sound server hears them."""

import pytest

from harness import u8, u32, wait_until
from harness.chat import open_chat, wait_for_log
from harness.xmpp import log_in_to, set_status, wait_for_status


def test_a_message_is_heard_at_the_volume_of_the_options(speaker, ryv, prosody, bob):
    peaks = []
    for volume in 10, 3:
        log_in_to(prosody, ryv, options={"AlertVol": u32(volume)})
        bob.send_message("alice", "ping")
        peaks.append(speaker.next_sound())
        ryv.terminate()
    assert peaks[0] > 1000 and peaks[1] / peaks[0] == pytest.approx(0.3, abs=0.1)


def test_an_alert_leaves_the_speakers_volume_alone_and_does_not_delay_quit(speaker, desktop, ryv, prosody, bob):
    sound = ryv.folder / "Alerts/RYV PDA alerts/incoming.wav"
    sound.write_bytes(sound.read_bytes()[:44] + b"\x00\x40" * 10_000_000)
    desktop.run("pactl", "set-sink-volume", "speaker", "50%")
    log_in_to(prosody, ryv, options={"AlertVol": u32(10)})
    bob.send_message("alice", "ping")
    wait_until(lambda: any(speaker.peaks), "a sound")
    assert b" 50% " in desktop.run("pactl", "get-sink-volume", "speaker")
    ryv.terminate()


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
