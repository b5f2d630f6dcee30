"""Quit and SIGTERM at random moments, with both networks busy."""

import signal
import time

from harness import u8


def test_quit_in_the_middle_of_traffic(busy):
    for _ in range(2):
        busy.start_online()
        busy.linger(0.3)
        busy.ryv.quit()
        busy.check()


def test_a_signal_while_it_starts(busy):
    began = time.monotonic()
    busy.ryv.start(**busy.env)
    start_time = time.monotonic() - began
    busy.terminate()

    for _ in range(4):
        busy.ryv.launch(**busy.env)
        process = busy.ryv.process
        time.sleep(busy.dice.uniform(0, start_time))
        # An impatient user sends more. Only before the program's first line may one of them kill it.
        while process.poll() is None:
            process.terminate()
            time.sleep(busy.dice.uniform(0, 0.05))
        assert process.returncode in (0, -signal.SIGTERM), busy.ryv.stderr
        busy.check_settings()
    busy.start_online()


def test_a_signal_while_it_logs_in_and_bubbles_pop_up(busy):
    settings = busy.ryv.settings
    settings.options.update({"Dont show if active": u8(0), "Sign on": u8(1), "Sign off": u8(1)})
    busy.settings_path.write_bytes(settings.pack())
    for _ in range(3):
        busy.start()
        time.sleep(busy.dice.uniform(0, 0.4) ** 2)
        busy.terminate()
    busy.start_online()
