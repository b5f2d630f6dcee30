import pytest

from harness import Settings, tuk_account, wait_until
from harness.tuk import choose, go_online, press_button
from oscar_server import PASSWORD, OscarServer


def test_only_the_dropped_connection_comes_back(ryv, oscar):
    dropped, replaced, mistyped = (oscar.add_user(name) for name in ("100001", "100002", "100003"))
    ryv.start(Settings(*(tuk_account(user.name, "wrong" if user is mistyped else PASSWORD, oscar.port)
                         for user in (dropped, replaced, mistyped))))
    ryv.wait_for(mistyped.name)
    ryv.tap("ryv_status_offline")
    ryv.tap("Away")
    wait_until(lambda: dropped.online and replaced.online and len(oscar.sent(None, 0x17, 0x02)) == 3, "the logins")

    ryv.dismiss_warning("Mismatch UIN or password")
    replaced.session.sign_off()
    ryv.dismiss_warning("Your account used on another computer")
    first = dropped.session
    first.close()
    wait_until(lambda: dropped.session not in (first, None) and dropped.online, "the reconnection")
    assert dropped.status == 0x0001
    assert len(oscar.sent(None, 0x17, 0x02)) == 4 and not replaced.online


@pytest.mark.parametrize("silent_from", ["hello", "list"])
def test_quit_while_connecting_is_clean(ryv, oscar, silent_from):
    me = oscar.add_user("100001")
    oscar.greets = silent_from != "hello"
    oscar.overrides[0x13, 0x04] = lambda *_: None
    ryv.start(Settings(tuk_account(me.name, PASSWORD, oscar.port)))
    press_button(ryv, "tuk_status_offline")
    ryv.tap("Online")
    wait_until(lambda: oscar.sent(me.name, 0x13, 0x04) if oscar.greets else oscar.connections, "the connection")
    ryv.wait_for("tuk_status_connecting")
    ryv.quit()


def status_button_shows(screen, picture):
    return any(item.text == picture and item.y > screen.height - 60 for item in screen.of_kind("picture"))


# Where the server stops answering: the login server, or the BOS server that it sends the client to.
SILENT_AT = {"hello": "login", "key request": "login", "login request": "login",
             "bos hello": "BOS", "list request": "BOS"}


@pytest.mark.parametrize("silent_at", SILENT_AT)
def test_a_silent_server_is_left_at_the_login_time_limit_and_tried_again(ryv, oscar, silent_at):
    me = oscar.add_user("100001")
    with OscarServer() as bos:
        bos.greets = oscar.greets = silent_at != "hello"
        if silent_at == "bos hello":
            oscar.redirect_port, bos.greets = bos.port, False
        unanswered = {"key request": (0x17, 0x06), "login request": (0x17, 0x02), "list request": (0x13, 0x04)}
        if silent_at in unanswered:
            oscar.overrides[unanswered[silent_at]] = lambda *_: None
        ryv.start(Settings(tuk_account(me.name, PASSWORD, oscar.port)), RYV_LOGIN_TIME_LIMIT_MS=3000)
        press_button(ryv, "tuk_status_offline")
        ryv.tap("Online")
        line = (f"Ryv: Tuk account {me.name}: not logged in within 3 s, so the connection to the "
                f"{SILENT_AT[silent_at]} server is closed\n")
        wait_until(lambda: line in ryv.stderr, "the time limit")
        attempts = len(oscar.connections)
        ryv.until(lambda screen: status_button_shows(screen, "tuk_status_offline"), "the account to be offline")
        assert ryv.stderr.count("not logged in") == 1, ryv.stderr
        wait_until(lambda: len(oscar.connections) > attempts, "the reconnection")


def test_a_server_is_reached_through_the_option_pages(ryv, oscar):
    me = oscar.add_user("100001")
    ryv.start(Settings((tuk_account("", "", 0)[0], {"Account name": "1"})), RYV_SCREEN="240x320")
    choose(ryv, "1", "Network settings")
    ryv.fill("Tuk# / E-mail", "100-001")
    ryv.fill("Password", PASSWORD)
    ryv.check("Save password")
    ryv.tap("tuk_opt_connect")
    ryv.check("Move servers", False)
    ryv.fill("Host", "127.0.0.1")
    ryv.fill("Port", oscar.port)
    ryv.tap("OK")
    ryv.wait_for(me.name)
    go_online(ryv, me)


def test_a_status_confirmed_only_ahead_of_the_list_is_taken_all_the_same(ryv, oscar):
    me = oscar.add_user("100001")
    oscar.confirms_status = False
    ryv.start(Settings(tuk_account(me.name, PASSWORD, oscar.port)))
    press_button(ryv, "tuk_status_offline")
    ryv.tap("Lunch")
    wait_until(lambda: me.online, "the login")
    press_button(ryv, "tuk_status_lunch")
    ryv.key("Escape")
