"""An XMPP contact's details, asked for again from the open dialog, in Russian."""

from harness.xmpp import set_status, start_with, wait_for_contact
from prosody import jid


def test_update_brings_a_contacts_new_details_into_the_open_dialog(ryv, prosody, bob):
    # Many clients give only the full name, and a nickname wins over it.
    bob.publish_vcard("<FN>Bobby</FN>")
    start_with(prosody, ryv, options={"Lang": "Russian"})
    set_status(ryv, "В сети")
    wait_for_contact(ryv, "Bob", "online")

    ryv.hold("Bob")
    ryv.tap("Анкета контакта")
    ryv.wait_for("Bobby")
    bob.publish_vcard("<FN>Bobby</FN><NICKNAME>Robert</NICKNAME>")
    ryv.tap("Обновить")
    ryv.wait_for("Robert")
    ryv.tap("Закрыть")

    ryv.menu("F1", "Моя анкета", jid("alice"))
    ryv.wait_for("Обновить")
    ryv.tap("Закрыть")
