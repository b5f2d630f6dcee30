"""Against a server that drops what comes too fast, and cuts off a client that goes on."""

import os
import pathlib
import time

from harness import wait_until
from harness.chat import open_chat
from harness.tuk import befriend, go_online, log_in, press_button
from oscar_party import OscarParty
from oscar_server import UNKEEPABLE_RATES, OscarServer

# Over which the program's work is measured while a frame waits; at the most a tenth of it may go to work.
IDLE_PERIOD, BUSY_SHARE = 3.0, 0.1
# Much less than the minute that a frame of a class that cannot be kept waits.
PROMPTLY = 15


def cpu_seconds(process):
    fields = pathlib.Path(f"/proc/{process.pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def test_a_burst_of_messages_waits_for_the_server_and_all_arrive_in_order(ryv):
    with OscarServer(rate_limits=True) as server:
        me, friend = server.add_user("100001"), server.add_user("100002")
        befriend(me, (friend, "Ann"))
        with OscarParty(server.port, friend.name) as ann:
            log_in(ryv, server, me)
            session = me.session
            ryv.until(lambda screen: "tuk_status_online" in screen.pictures_beside("Ann"), "Ann to be online")
            open_chat(ryv, "Ann")

            texts = [f"Burst {number}" for number in range(1, 26)]
            start = time.monotonic()
            for text in texts:
                ryv.type(text)
                ryv.key("Return")
            print(f"typed in {time.monotonic() - start:.1f} s")

            # The first few go at once, then one about every five seconds; meanwhile the window takes every key.
            arrived, typed = [], ""
            for _ in texts:
                typed += "x"
                ryv.type("x")
                ryv.until(lambda screen: server.dropped or server.cut_off or screen.of_kind("edit")[0].text == typed,
                          "the key to show")
                assert not server.dropped and not server.cut_off, f"{len(server.dropped)} dropped, cut off: {server.cut_off}"
                arrived.append(ann.next_message().text)
            print(f"arrived in {time.monotonic() - start:.1f} s")

            assert arrived == texts
            assert me.session is session and me.online
            assert ryv.shows("Burst 25")


def test_quit_does_not_wait_for_what_is_held_back(ryv):
    with OscarServer(rate_limits=True) as server:
        me, friend = server.add_user("100001"), server.add_user("100002")
        befriend(me, (friend, "Ann"))
        with OscarParty(server.port, friend.name) as ann:
            log_in(ryv, server, me)
            ryv.until(lambda screen: "tuk_status_online" in screen.pictures_beside("Ann"), "Ann to be online")
            open_chat(ryv, "Ann")
            for number in range(1, 21):
                ryv.type(f"Held {number}")
                ryv.key("Return")
            assert ann.next_message().text == "Held 1"
            ryv.tap("Minimize")
            ryv.quit()
        assert len(server.sent(me.name, 0x04, 0x06)) < 20
        assert not server.dropped and not server.cut_off


def test_a_class_that_cannot_be_kept_holds_a_message_while_the_program_idles(ryv):
    with OscarServer(rate_limits=UNKEEPABLE_RATES) as server:
        me, friend = server.add_user("100001"), server.add_user("100002")
        befriend(me, (friend, "Ann"))
        log_in(ryv, server, me)

        for round in ("offline", "quit"):
            open_chat(ryv, "Ann")
            ryv.type(f"Held till {round}")
            ryv.key("Return")
            ryv.wait_for(f"Held till {round}")
            before, began = cpu_seconds(ryv.process), time.monotonic()
            time.sleep(IDLE_PERIOD)
            spent, passed = cpu_seconds(ryv.process) - before, time.monotonic() - began
            print(f"{spent:.2f} s of work in {passed:.2f} s")
            assert spent < BUSY_SHARE * passed
            assert not server.sent(me.name, 0x04, 0x06)

            ryv.tap("Minimize")
            began = time.monotonic()
            if round == "offline":
                press_button(ryv, "tuk_status_online")
                ryv.tap("Offline")
                wait_until(lambda: not me.online, "the logout")
                ryv.wait_for("tuk_status_offline")
                assert time.monotonic() - began < PROMPTLY
                go_online(ryv, me)
            else:
                ryv.quit()
                assert time.monotonic() - began < PROMPTLY
