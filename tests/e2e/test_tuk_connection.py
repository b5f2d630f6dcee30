import pytest

from harness import Settings, tuk_account, wait_until
from harness.tuk import choose, go_online, press_button
from oscar_server import PASSWORD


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
