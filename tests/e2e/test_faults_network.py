"""One network fails while both are busy."""

import pytest

from harness import wait_until

each_network = pytest.mark.parametrize("network", [0, 1], ids=["tuk", "xmpp"])


@each_network
def test_the_server_is_killed_and_restarted(busy, network):
    busy.start_online()
    talker, other = busy.talkers[network], busy.talkers[1 - network]
    busy.open_chat(talker)
    busy.linger(0.3)
    talker.server.stop()
    talker.stop()
    other.wait_until_heard()
    busy.close_chat()

    talker.start_server()
    talker.start()
    busy.reconnect(talker)
    busy.wait_for_traffic()


@each_network
def test_a_connection_is_cut_at_any_byte(busy, network):
    busy.start_online()
    talker = busy.talkers[network]
    # The first cut falls among messages, the others mostly in the login or the contact list.
    for most in 3000, 1500, 8000, 8000:
        talker.relay.cut_after(busy.dice.randint(1, most), reset=busy.dice.random() < 0.5)
        busy.reconnect_until(talker, talker.relay.cut.is_set)
    busy.reconnect(talker)
    busy.open_chat(talker)
