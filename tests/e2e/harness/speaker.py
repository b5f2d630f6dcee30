import array
import subprocess
import threading

from .wait import wait_until


class Speaker:
    """PulseAudio's null sink, recorded."""

    def __init__(self, desktop):
        self.desktop = desktop
        socket = desktop.folder / "pulse-socket"
        desktop.env["PULSE_SERVER"] = f"unix:{socket}"
        # With flat volumes, a stream that is louder than its sink turns the sink up.
        (desktop.folder / "daemon.conf").write_text("flat-volumes = yes\n")
        desktop.spawn("pulseaudio", "-n", "--exit-idle-time=-1", "--use-pid-file=no", "--realtime=no", "--disable-shm",
                      "-L", "module-null-sink sink_name=speaker norewinds=1",
                      "-L", f"module-native-protocol-unix auth-anonymous=1 socket={socket}", stderr=subprocess.DEVNULL,
                      env={"PULSE_CONFIG": str(desktop.folder / "daemon.conf")})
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
