"""An XMPP account against Prosody and contacts who claim what is not theirs to claim."""

from harness.chat import open_chat
from harness.xmpp import log_in_to, wait_for_contact
from prosody import jid
from xmpp_party import XmppParty

ALICE = f"to='{jid('alice')}'"
RECEIPTS = "urn:xmpp:receipts"


def send(ryv, text):
    ryv.tap(ryv.until(lambda screen: screen.of_kind("edit"))[0])
    ryv.type(text)
    ryv.key("Return")


def acknowledgement(number):
    return f"<message {ALICE}><x xmlns='jabber:x:event'><delivered/><id>{number}</id></x></message>"


def requests(screen):
    return sum("Authorization request" in text for text in screen.texts)


def test_only_the_contact_a_message_went_to_acknowledges_it_and_receipts_carry_their_id(ryv, prosody, bob):
    prosody.add_user("carol")
    prosody.befriend("alice", "carol")
    with XmppParty(prosody.port, "carol") as carol:
        log_in_to(prosody, ryv)
        wait_for_contact(ryv, "Carol", "online")
        open_chat(ryv, "Bob")
        send(ryv, "hello")
        sent = bob.take(lambda stanza: stanza.name == "message" and stanza["body"] == "hello")
        ryv.until(lambda screen: screen.pictures_beside("hello") == ["ryv_cl_msg_im_out"], "the sent line")

        carol.send_raw(acknowledgement(sent["id"]))
        carol.sync()
        # Bob's message comes after Carol's acknowledgement on the same stream.
        bob.send_raw(f"<message {ALICE} id='r1'><body>receipt, please</body><request xmlns='{RECEIPTS}'/></message>")
        ryv.wait_for_part("receipt, please")
        assert ryv.screen().pictures_beside("hello") == ["ryv_cl_msg_im_out"]

        receipt = bob.take(lambda stanza: stanza.xml.find(f"{{{RECEIPTS}}}received") is not None)
        assert receipt.xml.find(f"{{{RECEIPTS}}}received").get("id") == "r1"

        bob.send_raw(acknowledgement(sent["id"]))
        ryv.until(lambda screen: screen.pictures_beside("hello") == ["ryv_cl_msg_im_out_ack"], "the acknowledgement")


def test_a_revoked_contact_is_not_granted_again_on_its_word(ryv, prosody, bob):
    log_in_to(prosody, ryv)
    ryv.hold("Bob")
    ryv.tap("Revoke authorization")
    bob.next_presence("alice", "unsubscribed")

    bob.send_presence("alice", type="subscribe")
    bob.send_raw(f"<message {ALICE}><x xmlns='ryv:x:gotaccount'/></message>")
    bob.send_message("alice", "let me back in")
    open_chat(ryv, "Bob")
    ryv.wait_for_part("let me back in")
    ryv.until(lambda screen: requests(screen) == 2, "two authorization requests")
    # What the program sends after it has seen Bob's claim reaches him after any answer to it.
    send(ryv, "no")
    assert bob.next_message() == "no"
    assert not [stanza for stanza in bob.take_all() if stanza.name == "presence" and stanza["type"] == "subscribed"]
    assert bob.roster()[jid("alice")][2] == "from"
