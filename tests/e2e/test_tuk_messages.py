import calendar

import pytest

import oscar_wire as wire
from harness import Desktop, Ryv, Settings, tuk_account, u8, wait_until
from harness.chat import log_text, open_chat
from harness.history import NOTICE, RECEIVED, SENT, read_history
from harness.tuk import assert_well_formed, befriend, choose, go_online, log_in, press_button, wait_for_pictures
from oscar_party import OscarParty
from oscar_server import PASSWORD, UNCONFIRMED, OscarServer, paced_rates


@pytest.fixture
def other_ryv():
    with Desktop() as desktop:
        program = Ryv(desktop)
        yield program
        if program.process:
            program.terminate()


BEYOND_1251 = "Emoji 🚀 и кириллица"


def write(ryv, contact, text):
    choose(ryv, contact, "Send message")
    ryv.tap(ryv.until(lambda screen: screen.of_kind("edit"), "the chat")[0])
    ryv.type(text)
    ryv.key("Return")


def close_chat(ryv):
    ryv.tap("Minimize")
    ryv.wait_for("Friends")


def test_two_programs_see_and_write_to_each_other(ryv, other_ryv, tmp_path):
    with OscarServer(piece=1) as server:
        alice, bob = server.add_user("100001"), server.add_user("100002")
        befriend(alice, (bob, "Bob"))
        befriend(bob, (alice, "Alice"))

        log_in(ryv, server, alice)
        write(ryv, "Bob", "Заранее")
        wait_until(lambda: bob.offline_messages, "the stored message")
        close_chat(ryv)
        press_button(ryv, "tuk_xstatus_mode")
        ryv.tap("tuk_xstatus_tired")
        ryv.fill("Name", "Устала")
        ryv.fill("Description", "Очень")
        ryv.key("F1")

        log_in(other_ryv, server, bob)
        wait_until(lambda: not bob.offline_messages, "the stored message's deletion")
        press_button(other_ryv, "tuk_status_online")
        other_ryv.tap("Lunch")
        wait_for_pictures(ryv, "Bob", "tuk_status_ryv_online", "tuk_status_lunch")

        write(other_ryv, "Alice", "Привет")
        for shown in "Заранее", "ryv_cl_msg_im_offline", "ryv_cl_msg_im_out_ack":
            other_ryv.wait_for(shown)
        close_chat(other_ryv)
        wait_for_pictures(other_ryv, "Alice", "tuk_status_ryv_online", "tuk_xstatus_tired")
        choose(other_ryv, "Alice", "Request x-status")
        other_ryv.wait_for_part("Устала")
        other_ryv.wait_for_part("Очень")

        choose(ryv, "Bob", "Send message")
        ryv.wait_for("Привет")
        for user in alice, bob:
            assert_well_formed(server, user, tmp_path)


def test_cyrillic_takes_every_route(ryv, oscar, tmp_path):
    both = (wire.RELAY, wire.UTF8)
    routes = [("Named Peer", both, 8, 1, "utf-16-be"), ("201", both, 8, 2, "utf-8"), ("202", both, 7, 1, "utf-16-be"),
              ("203", (wire.RELAY,), 8, 2, "cp1251"), ("204", (), 8, 1, "cp1251")]
    me = oscar.add_user("100001")
    group = me.add_group("Friends")
    for name, *_ in routes:
        oscar.add_user(name)
        me.add_contact(name, group)
    log_in(ryv, oscar, me)

    def character_sets():
        return [wire.plain_text(wire.Reader(snac.body[11 + snac.body[10]:]).tlvs()[2])[1]
                for snac in oscar.sent(me.name, 0x04, 0x06)]

    def alone_online(screen, name):
        return screen.find("1") and min((screen.find(route[0]) for route in routes), key=lambda row: row.y).text == name

    # Code page 1251 does for old clients, and for those who are away, as long as it holds the text.
    for name, text in ("Named Peer", "Потом"), ("204", "Потом"), ("203", BEYOND_1251):
        write(ryv, name, text)
        stored = oscar.users[wire.normal(name)].offline_messages
        wait_until(lambda: [message[:2] for message in stored] == [(me.name, text)], "the stored message")
        close_chat(ryv)
    assert character_sets() == [2, 0, 2]

    for name, capabilities, version, channel, encoding in routes:
        with OscarParty(oscar.port, name, capabilities=capabilities, version=version) as party:
            party.say(me.name, f"Вопрос{channel}", channel, unicode=encoding != "cp1251")
            party.expect(0x04, 0x0B)
            ryv.until(lambda screen: alone_online(screen, name), "the rows to settle")
            write(ryv, name, "Ответ")
            assert party.next_message()[:4] == (me.name, "Ответ", channel, encoding)
            if encoding == "cp1251":
                ryv.type(BEYOND_1251)
                ryv.key("Return")
                unicode = "utf-8" if channel == 2 else "utf-16-be"
                assert party.next_message()[:4] == (me.name, BEYOND_1251, channel, unicode)
            ryv.wait_for(f"Вопрос{channel}")
            if name == "204":
                party.say(me.name, "Старый", channel=4)
                ryv.wait_for("Старый")
            close_chat(ryv)
    assert_well_formed(oscar, me, tmp_path)


@pytest.mark.parametrize("guard", ["only from the list", "anti-spam bot"])
def test_stored_messages_keep_their_time_and_meet_the_guards(ryv, oscar, guard):
    me, friend, stranger = (oscar.add_user(name) for name in ("100001", "100002", "100003"))
    befriend(me, (friend, "Friend"))
    stored_at = calendar.timegm((2024, 2, 29, 10, 15, 0, 0, 0, 0))
    me.offline_messages += [(stranger.name, "Buy now", stored_at), (friend.name, "Записка", stored_at)]
    options = {"AntispamMsgsFromCL": u8(1), "AntispamEnable": u8(0)} if guard == "only from the list" else {}
    ryv.start(Settings(tuk_account(me.name, PASSWORD, oscar.port), CLColumns=u8(1), MWShowTime=u8(1), **options),
              TZ="Asia/Tokyo")
    go_online(ryv, me)
    wait_until(lambda: not me.offline_messages, "the stored messages' deletion")
    if guard == "anti-spam bot":
        wait_until(lambda: stranger.offline_messages, "the bot's question")

    ryv.double_tap("Friend")
    ryv.wait_for_part("Записка")
    ryv.wait_for_part("Feb 29 19:15:00 2024")
    history = ryv.folder / "History"
    assert read_history(history / "Tuk_100001_100002.rhf", with_time=True) == [(RECEIVED, stored_at, "Записка")]
    close_chat(ryv)
    assert not ryv.shows("100003") and not (history / "Tuk_100001_100003.rhf").exists()


def test_stored_messages_in_utf8_come_whole(ryv, oscar):
    """As a server of today hands them back, in UTF-8 and with nothing that says so."""
    oscar.stored_text_encoding = "utf-8"
    me, friend = oscar.add_user("100001"), oscar.add_user("100002")
    befriend(me, (friend, "Friend"))
    texts = ["Привет", "Launch 🚀 now"]
    me.offline_messages += [(friend.name, text, calendar.timegm((2024, 2, 29, 10, 15, 0, 0, 0, 0))) for text in texts]
    log_in(ryv, oscar, me)
    wait_until(lambda: not me.offline_messages, "the stored messages' deletion")

    ryv.double_tap("Friend")
    for text in texts:
        ryv.wait_for_part(text)
    assert read_history(ryv.folder / "History" / "Tuk_100001_100002.rhf") == [(RECEIVED, text) for text in texts]


def wait_for_ann(ryv):
    ryv.until(lambda screen: "tuk_status_online" in screen.pictures_beside("Ann"), "Ann to be online")


def test_a_pasted_message_too_long_for_a_packet_reaches_the_contact_whole(ryv, oscar):
    me, friend = oscar.add_user("100001"), oscar.add_user("100002")
    befriend(me, (friend, "Ann"))
    text = ""
    while len(text) < 5600:
        text += f"Строка {len(text)}: words, and more words. "
    text = text[:5600]
    with OscarParty(oscar.port, friend.name) as ann:
        log_in(ryv, oscar, me)
        wait_for_ann(ryv)
        open_chat(ryv, "Ann")
        ryv.type(text)
        ryv.key("Return")
        received = ""
        while len(received) < len(text):
            received += ann.next_message().text
        assert received == text

    history = ryv.folder / "History" / "Tuk_100001_100002.rhf"
    wait_until(history.exists, "the history")
    assert read_history(history) == [(SENT, text)]


def send_all(ryv, texts):
    """Each as a message of its own, until the chat shows the last."""
    for text in texts:
        ryv.type(text)
        ryv.key("Return")
    ryv.wait_for(texts[-1])


def test_messages_to_a_contact_who_has_just_left_are_kept_for_him(ryv):
    """They leave one a second after the first three; Ann goes while the rest wait."""
    with OscarServer(rate_limits=paced_rates(1)) as server:
        me, friend = server.add_user("100001"), server.add_user("100002")
        befriend(me, (friend, "Ann"))
        texts = [f"Пока {number}" for number in range(1, 11)]
        with OscarParty(server.port, friend.name) as ann:
            log_in(ryv, server, me)
            wait_for_ann(ryv)
            open_chat(ryv, "Ann")
            send_all(ryv, texts)
            with server.lock:
                friend.online = False
                server.publish(friend)
        live = []
        while not ann.received(0x04, 0x07).empty():
            live.append(ann.next_message().text)

        def kept():
            return [text for _, text, _ in friend.offline_messages]

        wait_until(lambda: len(live) + len(kept()) >= len(texts), "the messages to be kept")
        print(f"{len(live)} went to Ann, {len(kept())} were kept for her")
        assert live + kept() == texts and kept()
        assert not server.dropped and not server.cut_off


def test_messages_still_waiting_when_the_connection_drops_are_marked_as_not_delivered(ryv):
    """Three leave at once; the rest wait for the rate of one in a minute, and are cut off with the connection."""
    with OscarServer(rate_limits=paced_rates(60)) as server:
        me, friend = server.add_user("100001"), server.add_user("100002")
        befriend(me, (friend, "Ann"))
        texts = [f"Жду {number}" for number in range(1, 7)]
        with OscarParty(server.port, friend.name) as ann:
            log_in(ryv, server, me)
            wait_for_ann(ryv)
            open_chat(ryv, "Ann")
            send_all(ryv, texts)
            wait_until(lambda: len(server.sent(me.name, 0x04, 0x06)) == 3, "the first three")
            # Ann's answer comes behind the server's confirmations of the three.
            ann.say(me.name, "Got three")
            ryv.wait_for("Got three")
            server.stop()

    def notices(screen):
        return log_text(screen).count("The message was not delivered: The connection ended before it was sent")

    ryv.until(lambda screen: notices(screen) == 3, "the notices")
    shown = log_text(ryv.screen())
    # Each notice names its message, and none the three that went.
    assert [text for text in texts if f"«{text}»" in shown] == texts[3:], shown
    assert "may not have been delivered" not in shown
    assert len(server.sent(me.name, 0x04, 0x06)) == 3


def long_text(pieces):
    """Words enough for this many pieces, each of which holds about 1,950 of these characters."""
    text = ""
    while len(text) < 1950 * pieces:
        text += f"word{len(text)} "
    return text[:1950 * pieces]


def paste(ryv, text):
    """In parts that the input method takes in good time."""
    for start in range(0, len(text), 2000):
        ryv.type(text[start:start + 2000])


def log_shows(ryv, text, what):
    """Waits for the log to show the text, wherever it wraps."""
    def packed(words):
        return "".join(words.split())

    ryv.until(lambda screen: packed(text) in packed(log_text(screen)), what)


def test_a_message_the_server_took_and_never_confirmed_may_not_have_arrived(ryv):
    with OscarServer() as server:
        me, friend = server.add_user("100001"), server.add_user("100002")
        befriend(me, (friend, "Ann"))
        server.message_answers[1] = UNCONFIRMED
        log_in(ryv, server, me)
        open_chat(ryv, "Ann")
        ryv.type("hang 1")
        ryv.key("Return")
        wait_until(lambda: friend.offline_messages, "the message to be kept")
        server.stop()

    notice = "The message may not have been delivered: The connection ended before the server confirmed it"
    log_shows(ryv, f"{notice} «hang 1»", "the notice")
    history = read_history(ryv.folder / "History" / "Tuk_100001_100002.rhf")
    assert history == [(SENT, "hang 1"), (NOTICE, notice, " «hang 1»")]


def test_a_message_refused_at_its_first_piece_sends_no_piece_that_waits(ryv):
    """The first few pieces leave at once, and the rest one a second. The server refuses the first."""
    with OscarServer(rate_limits=paced_rates(1)) as server:
        me, friend = server.add_user("100001"), server.add_user("100002")
        befriend(me, (friend, "Ann"))
        server.message_answers[1] = (0x0010, None)
        text = long_text(10)
        log_in(ryv, server, me)
        open_chat(ryv, "Ann")
        paste(ryv, text)
        ryv.key("Return")
        log_shows(ryv, "The message was not delivered: Your own privacy lists keep it from the contact «word0 word6",
                  "the notice")

        # What waited behind the refused piece would go ahead of the next message.
        ryv.type("after")
        ryv.key("Return")
        wait_until(lambda: friend.offline_messages and friend.offline_messages[-1][1] == "after", "the next message")
        kept = [kept for _, kept, _ in friend.offline_messages]
        print(f"{len(kept) - 1} pieces went behind the refused one")
        assert "".join(kept[:-1]) in text and len(kept) - 1 < 5
        assert len(server.sent(me.name, 0x04, 0x06)) == len(kept) + 1


def test_a_message_of_which_only_the_beginning_was_kept_quotes_where_the_rest_begins(ryv):
    """Ann is away, and the server keeps two more messages for her."""
    with OscarServer() as server:
        me, friend = server.add_user("100001"), server.add_user("100002")
        befriend(me, (friend, "Ann"))
        friend.offline_room = 2
        text = long_text(10)
        log_in(ryv, server, me)
        open_chat(ryv, "Ann")
        paste(ryv, text)
        ryv.key("Return")
        notice = "Only the beginning of the message was delivered: The contact's store of offline messages is full"
        log_shows(ryv, notice, "the notice")

        kept = "".join(kept for _, kept, _ in friend.offline_messages)
        assert text.startswith(kept) and len(friend.offline_messages) == 2
        log_shows(ryv, f"{notice} «…{text[len(kept):][:40]}…»", "the quote")
