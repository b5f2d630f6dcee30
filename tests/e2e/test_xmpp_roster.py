"""An XMPP account against Prosody: the roster, authorization and details."""

import pytest

from harness import u8, wait_until
from harness.xmpp import log_in_to, wait_for_contact
from prosody import jid
from xmpp_party import XmppParty

pytestmark = pytest.mark.parametrize("ssl", [False, True], ids=["plain", "tls"])


def choose(ryv, row, *path):
    ryv.hold(row)
    for text in path:
        ryv.tap(text)


def enter_name(ryv, name):
    ryv.key("ctrl+a")
    ryv.type(name)
    ryv.key("F1")


def test_list_edits_show_in_the_servers_roster(ryv, prosody, bob, ssl):
    prosody.add_contact("alice", "carol", "Carol", "Work")
    log_in_to(prosody, ryv, ssl=ssl)
    with XmppParty(prosody.port, "alice", available=False) as server:
        def expect(**contacts):
            roster = {jid(user): (name, [group], "both") for user, (name, group) in contacts.items()}
            wait_until(lambda: server.roster() == roster, f"the roster {roster}")

        choose(ryv, "Bob", "Rename contact")
        enter_name(ryv, "Боб")
        choose(ryv, "Боб", "Move to group", "Work")
        expect(bob=("Боб", "Work"), carol=("Carol", "Work"))
        choose(ryv, ryv.wait_for_part("Work"), "Rename group")
        enter_name(ryv, "R&D")
        expect(bob=("Боб", "R&D"), carol=("Carol", "R&D"))
        choose(ryv, "Carol", "Delete contact")
        expect(bob=("Боб", "R&D"))
        choose(ryv, ryv.wait_for_part("R&D"), "Delete group")
        expect()
        ryv.wait_gone("Боб")


def test_authorization_is_declined_granted_and_asked_for(ryv, prosody, bob, ssl):
    prosody.add_user("carol")
    log_in_to(prosody, ryv, ssl=ssl, options={"AntispamEnable": u8(0)})
    with XmppParty(prosody.port, "carol") as carol:
        carol.send_presence("alice", type="subscribe")
        ryv.double_tap("carol")
        ryv.wait_for_part("Authorization request")
        ryv.menu("F2", "Authorization", "Decline")
        carol.next_presence("alice", "unsubscribed")

        carol.send_presence("alice", type="subscribe")
        ryv.until(lambda screen: sum("Authorization request" in text for text in screen.texts) == 2)
        ryv.menu("F2", "Authorization", "Accept")
        carol.next_presence("alice", "available")

        ryv.key("Escape")
        ryv.wait_for("dov_authorization_required")
        choose(ryv, "carol", "Request authorization")
        carol.next_presence("alice", "subscribe")
        carol.send_presence("alice", type="subscribed")
        wait_for_contact(ryv, "carol", "online")
        ryv.wait_gone("dov_authorization_required")


def test_details_fill_the_open_dialog_and_edits_are_published(ryv, prosody, bob, ssl):
    bob.publish_vcard("<NICKNAME>Bobby</NICKNAME>")
    with XmppParty(prosody.port, "alice", available=False) as other_client:
        other_client.publish_vcard("<FN>Алиса</FN><PHOTO><BINVAL>AAAA</BINVAL></PHOTO>")
    log_in_to(prosody, ryv, ssl=ssl)

    ryv.menu("F1", "View/change my details", jid("alice"))
    ryv.wait_for("Алиса")
    ryv.fill("Last name", "Лидделл")
    ryv.tap("Update")
    wait_until(lambda: "".join(bob.vcard("alice").itertext()) == "AAAAАлисаЛидделл", "the new vCard")
    ryv.tap("Close")

    choose(ryv, "Bob", "Contact details")
    ryv.wait_for("Bobby")
