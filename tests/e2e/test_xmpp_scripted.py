"""An XMPP account against the scripted server: compression, DIGEST-MD5 and awkward timing."""

import pytest

from harness import Settings, xmpp_account
from harness.xmpp import set_status, wait_for_contact, wait_for_status
from prosody import DOMAIN, PASSWORD
from xmpp_script import ScriptedServer, presences, roster_items


@pytest.fixture
def connect(ryv):
    with ScriptedServer() as server:
        ryv.start(Settings(xmpp_account("alice", PASSWORD, server.port)))

        def connect():
            set_status(ryv, "Online")
            return server.accept()

        yield connect


@pytest.mark.parametrize("byte_by_byte", [True, False], ids=["byte by byte", "in one burst"])
def test_a_compressed_digest_login_takes_in_a_large_roster(ryv, connect, byte_by_byte):
    client = connect()
    client.byte_by_byte = byte_by_byte
    client.compress()
    client.digest()
    assert client.send_roster(client.bind(), roster_items(1000)).startswith("<presence>")
    client.send(presences(1000) + "<presence from='c0@localhost/home'/>")
    wait_for_contact(ryv, "Контакт 0", "online")
    ryv.terminate()
    assert (ryv.folder / "settings.ryv").read_bytes().count("Контакт".encode()) == 1000


def test_a_server_must_prove_that_it_knows_the_password(ryv, connect):
    def second_challenge(client, proof):
        client.challenge(proof)
        client.next()

    for cheat in [lambda client: None, lambda client: second_challenge(client, "rspauth=" + "0" * 32)]:
        client = connect()
        client.digest_exchange()
        cheat(client)
        client.succeed(restart=False)
        assert client.rest() == ["</stream:stream>"]
        wait_for_status(ryv, "offline")

    client = connect()
    client.succeed(client.digest_exchange())
    client.bind(session=False)
    wait_for_status(ryv, "online")

    client.send_bytes(b"\0")
    wait_for_status(ryv, "offline")


def test_damaged_compressed_data_disconnects(ryv, connect):
    client = connect()
    client.compress()
    client.plain()
    client.bind()
    client.send_bytes(b"\xff" * 8)
    assert client.rest() == []
    wait_for_status(ryv, "offline")


def test_a_bind_result_without_its_bind_still_brings_the_account_online(ryv, connect):
    client = connect()
    client.plain()
    client.offer("<bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/>")
    client.reply(client.next())
    request = client.next()
    assert "jabber:iq:roster" in request, request
    client.send_roster(request, "")
    wait_for_status(ryv, "online")


def test_the_own_details_are_published_when_the_server_cannot_give_its_vcard(ryv, connect):
    busy = "<error type='wait'><resource-constraint xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>"
    client = connect()
    client.plain()
    client.send_roster(client.bind(), "")
    wait_for_status(ryv, "online")
    ryv.menu("F1", "View/change my details", f"alice@{DOMAIN}")
    for answer in range(2):
        request = client.next()
        assert "<vCard xmlns='vcard-temp'" in request and "type='get'" in request, request
        client.reply(request, busy, "type='error'")
        if answer == 0:
            ryv.fill("Last name", "Лидделл")
            ryv.tap("Update")
    published = client.next()
    assert "type='set'" in published and "<FAMILY>Лидделл</FAMILY>" in published, published
