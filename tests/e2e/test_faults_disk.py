"""The disk fills up, or the program is killed, while both networks are busy."""

import resource
import time

from harness import wait_until
from harness.settings import CONTACT_LISTS, NETWORK, PROTOCOLS


def limit_files_to(ryv, size):
    """As on a full disk, a write that would take a file past that size stops there and fails."""
    resource.prlimit(ryv.process.pid, resource.RLIMIT_FSIZE, (size, resource.RLIM_INFINITY))


def test_a_full_disk_costs_only_what_came_meanwhile(busy):
    busy.start_online()
    busy.open_chat(busy.ann)
    busy.terminate()
    before = [busy.history(talker) for talker in busy.talkers]
    settings = busy.settings_path.read_bytes()

    # It ends on a full disk. The limit leaves room for a few more messages, and for part of the settings.
    busy.start()
    limit_files_to(busy.ryv, min(len(settings) - 1, busy.dice.randrange(4000)))
    busy.wait_for_traffic()
    busy.open_chat(busy.bob)
    busy.ryv.terminate()
    assert busy.settings_path.read_bytes() == settings
    assert not list(busy.ryv.folder.glob("settings.ryv?*"))
    busy.forget()

    # Room is made while it runs.
    busy.start_online()
    shortest = min(file.stat().st_size for file in busy.ryv.folder.glob("History/*"))
    limit_files_to(busy.ryv, shortest + busy.dice.randrange(400))
    busy.linger(0.3)
    busy.wait_for_traffic()
    limit_files_to(busy.ryv, resource.RLIM_INFINITY)
    after = busy.wait_for_traffic()
    busy.ryv.terminate()
    for talker, old, new in zip(busy.talkers, before, after):
        history = busy.history(talker)
        assert history[:len(old)] == old and new in history
    busy.check_settings()


def test_a_kill_while_history_is_written_spoils_nothing(busy):
    settings = busy.settings_path.read_bytes()
    for _ in range(2):
        busy.start_online()
        busy.open_chat(busy.dice.choice(busy.talkers))
        busy.linger(0.2)
        path = busy.ryv.folder / "History" / busy.dice.choice(busy.talkers).history_name
        wait_until(path.exists, "the history")
        size = path.stat().st_size
        while path.stat().st_size == size and busy.ryv.running:
            pass
        busy.ryv.kill()
        assert busy.settings_path.read_bytes() == settings
        # What was confirmed but not yet shown cannot be saved from this.
        busy.forget(shown=False)
    busy.start_online()


def test_a_kill_while_it_quits_leaves_the_old_settings_or_the_new(busy):
    draft = busy.settings_path.with_suffix(".ryv.new")
    for _ in range(2):
        busy.start_online()
        old = busy.settings_path.read_bytes()
        draft.unlink(missing_ok=True)
        busy.ryv.process.terminate()
        while busy.ryv.running and not draft.exists():
            pass
        time.sleep(busy.dice.choice([0, 0.001]))
        busy.ryv.kill()
        if busy.settings_path.read_bytes() != old:
            assert {NETWORK, PROTOCOLS, CONTACT_LISTS} <= set(busy.ryv.settings.sections)
        busy.check_settings()
        busy.forget()
    busy.start_online()
