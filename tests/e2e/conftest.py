import pytest

from harness import Desktop, Ryv
from oscar_server import OscarServer
from prosody import Prosody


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
def oscar():
    with OscarServer() as server:
        yield server


@pytest.fixture
def prosody():
    with Prosody() as server:
        yield server
