"""An XMPP account against the scripted server: compression, DIGEST-MD5 and awkward timing."""

import re

import pytest

from harness import Settings, xmpp_account
from harness.chat import history_of, log_text, open_chat
from harness.history import NOTICE, RECEIVED, SENT, read_history
from harness.xmpp import set_status, wait_for_contact, wait_for_status
from prosody import DOMAIN, PASSWORD
from xmpp_script import ScriptedServer, presences, roster_items, stanza_id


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
    assert client.rest() == ["</stream:stream>"]
    wait_for_status(ryv, "offline")
    assert ryv.stderr.count(f"Ryv: XMPP account alice@{DOMAIN}: cannot read the server's stream, as its compressed "
                            "data is damaged, so the connection is closed\n") == 1, ryv.stderr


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


def _chat_with_bob(ryv, client):
    """Logs in with Bob online, opens his chat and has him write "before"."""
    client.plain()
    client.send_roster(client.bind(), f"<item jid='bob@{DOMAIN}' name='Bob' subscription='both'/>")
    client.send(f"<presence from='bob@{DOMAIN}/home'/>")
    wait_for_contact(ryv, "Bob", "online")
    open_chat(ryv, "Bob")
    client.send(_from_bob("before"))
    ryv.until(lambda screen: "before" in log_text(screen), "the first message")


def _from_bob(text, end="</body>"):
    return f"<message from='bob@{DOMAIN}/home' type='chat'><body>{text}{end}</message>"


BAD_TAGS = {
    "an end tag that skips one": _from_bob("bad", end=""),
    "40 unclosed elements": f"<message from='bob@{DOMAIN}/home' type='chat'>{'<x>' * 40}</message>",
    "a document type": "<!DOCTYPE stream:stream [<!ENTITY bad '<body>bad</body>'>]>",
}


@pytest.mark.parametrize("bad", BAD_TAGS)
def test_after_a_bad_tag_the_next_message_arrives(ryv, connect, bad):
    client = connect()
    _chat_with_bob(ryv, client)
    client.send(BAD_TAGS[bad] + _from_bob("after"))
    ryv.until(lambda screen: "after" in log_text(screen), "the next message")
    client.sync()
    assert "before" in log_text(ryv.screen())
    wait_for_status(ryv, "online")


STANZAS = "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'"
# What the error says, and the reason that the chat shows in English and in Russian.
RETURNED = [
    (f"<service-unavailable {STANZAS}/>", "The contact cannot receive messages",
     "Собеседник не может принимать сообщения"),
    (f"<service-unavailable {STANZAS}/><text {STANZAS}>Bob has moved</text>", "Bob has moved", "Bob has moved"),
    (f"<undefined-condition {STANZAS}/>", "undefined-condition", "undefined-condition"),
    (f"<service-unavailable {STANZAS}/><text {STANZAS}>caf&#233;</text>", "café", "café"),
]


@pytest.mark.parametrize("russian", [False, True], ids=["English", "Russian"])
def test_a_message_that_comes_back_says_why(ryv, russian):
    with ScriptedServer() as server:
        ryv.start(Settings(xmpp_account("alice", PASSWORD, server.port), Lang="Russian" if russian else "English"))
        set_status(ryv, "В сети" if russian else "Online")
        client = server.accept()
        client.plain()
        client.send_roster(client.bind(), f"<item jid='bob@{DOMAIN}' name='Bob' subscription='both'/>")
        wait_for_contact(ryv, "Bob", "offline")
        ryv.double_tap("Bob")
        ryv.wait_for("Сообщения" if russian else "Messages")
        for number, (error, *reasons) in enumerate(RETURNED):
            ryv.type(f"message {number}")
            ryv.key("Return")
            while not (sent := client.next()).startswith("<message"):
                pass
            client.send(f"<message type='error' from='bob@{DOMAIN}' id='{stanza_id(sent)}'>"
                        f"<error type='cancel'>{error}</error></message>")
            notice = ("Сообщение не доставлено: " if russian else "The message was not delivered: ") + reasons[russian]
            # A row ends at a space, which it does not show.
            ryv.until(lambda screen: notice.replace(" ", "") in "".join(screen.texts).replace(" ", ""), notice)
        ryv.terminate()
    prefix = "Сообщение не доставлено: " if russian else "The message was not delivered: "
    told = [text for kind, text, *_ in read_history(history_of(ryv, "bob")) if kind == NOTICE]
    assert told == [prefix + reasons[russian] for _, *reasons in RETURNED]


# After these nothing tells where a stanza ends.
UNREADABLE = {
    "a misspelt end tag": (f"<message from='bob@{DOMAIN}/home' type='chat'><body>lost</body></mesage>",
                           "an end tag names no open element"),
    "a stray less-than sign": ("hello < not a tag", 'a "<" begins no tag'),
    "an unclosed quote": (f"<message from='bob@{DOMAIN}/home type=chat><body>lost</body></message>",
                          'a "<" stands in an attribute value'),
    "a reference to no character": (_from_bob("&#xD800;"), "a character reference names no character that XML allows"),
}


@pytest.mark.parametrize("bad", UNREADABLE)
def test_a_stream_that_cannot_be_read_is_ended_and_the_account_goes_offline(ryv, connect, bad):
    client = connect()
    _chat_with_bob(ryv, client)
    stanza, why = UNREADABLE[bad]
    client.send(stanza + _from_bob("after"))
    assert client.rest() == ["</stream:stream>"]
    wait_for_status(ryv, "offline")
    assert ryv.stderr.count(f"Ryv: XMPP account alice@{DOMAIN}: cannot read the server's stream, as {why}, so the "
                            "connection is closed\n") == 1, ryv.stderr
    assert "before" in log_text(ryv.screen())


def test_character_data_is_read_as_xml_says(ryv, connect):
    client = connect()
    _chat_with_bob(ryv, client)
    client.send(_from_bob("caf&#233;")
                + f"<message from='bob&#64;{DOMAIN}/home' type='chat'><body>from a reference</body></message>"
                + _from_bob("pre <![CDATA[mid]]> post")
                + f"<message from='bob@{DOMAIN}/home' type='chat'><?note it's?><body>noted</body></message>"
                + _from_bob("ab<!-- note -->cd"))
    ryv.until(lambda screen: "abcd" in log_text(screen), "the last message")
    # A stranger would have been asked the anti-spam bot's question.
    assert client.sync() == []
    for text in ["café", "from a reference", "pre mid post", "noted"]:
        assert text in log_text(ryv.screen()), text
    ryv.terminate()
    assert read_history(history_of(ryv, "bob")) == [
        (RECEIVED, text) for text in ["before", "café", "from a reference", "pre mid post", "noted", "abcd"]]


def test_the_servers_end_of_the_stream_is_answered_and_the_account_goes_offline(ryv, connect):
    client = connect()
    _chat_with_bob(ryv, client)
    client.send("</stream:stream>" + _from_bob("after the end"))
    assert client.rest() == ["</stream:stream>"]
    wait_for_status(ryv, "offline")
    assert ryv.stderr.count(f"Ryv: XMPP account alice@{DOMAIN}: the server ended the stream, so the connection is "
                            "closed\n") == 1, ryv.stderr
    assert "before" in log_text(ryv.screen())
    ryv.terminate()
    assert read_history(history_of(ryv, "bob")) == [(RECEIVED, "before")]


def test_names_and_addresses_as_long_as_xmpp_allows_are_read(ryv, connect):
    name = "Боб" + "Ж" * 517
    resource = "r" * 1000
    client = connect()
    client.plain()
    client.send_roster(client.bind(), f"<item jid='bob@{DOMAIN}' name='{name}' subscription='both'/>")
    client.send(f"<presence from='bob@{DOMAIN}/{resource}'/>")
    shown = re.compile("^БобЖЖ")
    wait_for_contact(ryv, shown, "online")
    open_chat(ryv, shown)
    client.send(f"<message from='bob@{DOMAIN}/{resource}' type='chat'><body>from afar</body></message>")
    ryv.until(lambda screen: "from afar" in log_text(screen), "the message")
    ryv.terminate()
    assert name.encode() in (ryv.folder / "settings.ryv").read_bytes()


def _open_stream_only(client):
    client.next()
    client.send("<?xml version='1.0'?><stream:stream xmlns='jabber:client' id='s1' version='1.0' "
                "xmlns:stream='http://etherx.jabber.org/streams'>")


def _ask_to_bind(client):
    client.plain()
    client.offer("<bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/>"
                 "<session xmlns='urn:ietf:params:xml:ns:xmpp-session'/>")
    return client.next()


def _ask_for_a_session(client):
    bound = f"<bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'><jid>alice@{DOMAIN}/x</jid></bind>"
    client.reply(_ask_to_bind(client), bound)
    return client.next()


# What the server does before it says nothing more. At the first the client expects a direct TLS connection.
SILENT_AFTER = {
    "the TLS hello": lambda client: None,
    "the connection": lambda client: None,
    "its stream header": _open_stream_only,
    "the mechanisms": lambda client: (client.offer_mechanisms("PLAIN"), client.next()),
    "the SASL success": lambda client: client.plain(),
    "the bind request": _ask_to_bind,
    "the session request": _ask_for_a_session,
    "the roster request": lambda client: (client.plain(), client.bind()),
}


@pytest.mark.parametrize("stage", SILENT_AFTER)
def test_a_server_that_falls_silent_is_left_at_the_login_time_limit(ryv, stage):
    with ScriptedServer() as server:
        ryv.start(Settings(xmpp_account("alice", PASSWORD, server.port, ssl=stage == "the TLS hello")),
                  RYV_LOGIN_TIME_LIMIT_MS=3000)
        set_status(ryv, "Online")
        client = server.accept()
        SILENT_AFTER[stage](client)
        client.hold()
        wait_for_status(ryv, "offline")
        assert ryv.stderr.count(f"Ryv: XMPP account alice@{DOMAIN}: not logged in within 3 s, so the connection to the "
                                "server is closed\n") == 1, ryv.stderr


STREAMS = "xmlns='urn:ietf:params:xml:ns:xmpp-streams'"
# What the server does once it has read a message and the question that follows it, and what the chat then says.
MAY_NOT = "The message may not have been delivered: "
AFTER_THE_QUESTION = {
    "ends the stream with its reason": (
        lambda client, question: client.send(f"<stream:error><policy-violation {STREAMS}/><text {STREAMS}>No more "
                                             "today</text></stream:error></stream:stream>"),
        MAY_NOT + "No more today"),
    "ends the stream with a condition alone and closes the connection": (
        lambda client, question: (client.send(f"<stream:error><system-shutdown {STREAMS}/></stream:error>"),
                                  client.next(), client.close()),
        MAY_NOT + "The server was shutting down"),
    "cuts the connection": (lambda client, question: client.close(),
                            MAY_NOT + "The connection ended before the server confirmed it"),
    "answers": (lambda client, question: (client.reply(question), client.sync()), None),
}


@pytest.mark.parametrize("server", AFTER_THE_QUESTION)
def test_a_message_is_told_as_perhaps_not_delivered_unless_the_server_has_confirmed_it(ryv, connect, server):
    act, notice = AFTER_THE_QUESTION[server]
    client = connect()
    _chat_with_bob(ryv, client)
    ryv.type("are you there?")
    ryv.key("Return")
    assert client.next().startswith("<message type='chat'")
    question = client.next()
    assert question.startswith(f"<iq type='get' to='{DOMAIN}' id=") and "<ping xmlns='urn:xmpp:ping'/>" in question
    act(client, question)
    if notice:
        ryv.until(lambda screen: notice.replace(" ", "") in log_text(screen).replace(" ", ""), notice)
        wait_for_status(ryv, "offline")
    ryv.terminate()
    history = read_history(history_of(ryv, "bob"))
    assert history[:2] == [(RECEIVED, "before"), (SENT, "are you there?")]
    assert [told for kind, told, _ in history[2:]] == ([notice] if notice else [])
    assert all(kind == NOTICE for kind, *_ in history[2:])


def test_a_message_that_the_server_has_not_confirmed_at_quit_may_not_have_been_delivered(ryv, connect):
    client = connect()
    _chat_with_bob(ryv, client)
    ryv.type("are you there?")
    ryv.key("Return")
    client.next()
    ryv.terminate()
    notice = MAY_NOT + "The connection ended before the server confirmed it"
    assert read_history(history_of(ryv, "bob"))[2][:2] == (NOTICE, notice)
