"""Against a server that drops what comes too fast, and cuts off a client that goes on."""

import time

from harness.chat import open_chat
from harness.tuk import befriend, log_in
from oscar_party import OscarParty
from oscar_server import OscarServer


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
