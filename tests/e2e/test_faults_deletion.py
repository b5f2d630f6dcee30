"""An account is deleted while both networks are busy."""

import pytest

from harness import wait_until


@pytest.mark.parametrize("network", [0, 1], ids=["tuk", "xmpp"])
def test_an_account_is_deleted(busy, network):
    busy.start_online()
    doomed = busy.talkers.pop(network)
    busy.open_chat(doomed)
    busy.close_chat()
    busy.ryv.menu("F1", "Preferences", "Accounts", f"{'XMPP(Jabber)' if network else 'Tuk'} {doomed.me}", "Delete")
    wait_until(lambda: not doomed.sees_me, "the account to leave its server")

    busy.ryv.key("F2")
    busy.ryv.wait_gone(doomed.me)
    busy.ryv.wait_gone(doomed.alias)
    busy.open_chat(busy.talkers[0])
    busy.terminate()
    busy.check_history(doomed)
    assert not doomed.heard, "a friend was taken for a stranger"
