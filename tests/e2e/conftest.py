import pytest

from harness import Desktop, Ryv
from harness.busy import BusyRyv
from harness.speaker import Speaker
from harness.xmpp import log_in_to
from oscar_server import OscarServer
from prosody import Prosody
from xmpp_party import XmppParty


@pytest.fixture
def desktop():
    with Desktop() as desktop:
        yield desktop


@pytest.fixture
def ryv(desktop):
    """The program, not started yet. If it still runs when the test ends, it must stop cleanly on SIGTERM."""
    program = Ryv(desktop)
    yield program
    if program.process:
        program.terminate()


@pytest.fixture
def speaker(desktop):
    return Speaker(desktop)


@pytest.fixture
def oscar():
    with OscarServer() as server:
        yield server


@pytest.fixture
def prosody():
    with Prosody() as server:
        yield server


@pytest.fixture
def bob(prosody):
    """Online at Prosody. He and alice are each other's contacts, "Bob" and "Alice" in the group "Friends"."""
    prosody.befriend("alice", "bob")
    with XmppParty(prosody.port, "bob") as party:
        yield party


@pytest.fixture
def alice(ryv, prosody, bob):
    """The program, online as alice and showing Bob online."""
    log_in_to(prosody, ryv)
    return ryv


@pytest.fixture
def busy(speaker, ryv, oscar, prosody):
    """The program, not started yet, with an account on each network. If it still runs at the end, it loses nothing."""
    with BusyRyv(ryv, oscar, prosody) as busy:
        yield busy
        if ryv.process:
            busy.terminate()
