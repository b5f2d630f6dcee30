"""The steps that tests with one XMPP account share."""

import re

from prosody import PASSWORD

from .settings import Settings, xmpp_account

STATUS_PICTURE = re.compile("^dov_status_")


def status_button(screen):
    return max((i for i in screen.of_kind("picture") if STATUS_PICTURE.match(i.text)), key=lambda i: i.y, default=None)


def set_status(ryv, caption):
    ryv.tap(ryv.until(status_button, "the status button"))
    ryv.tap(caption)


def wait_for_status(ryv, picture):
    """Takes the end of the picture's name, such as "online"."""
    ryv.until(lambda screen: status_button(screen).text == f"dov_status_{picture}", f"the status {picture}")


def wait_for_contact(ryv, name, picture):
    ryv.until(lambda screen: f"dov_status_{picture}" in screen.pictures_beside(name), f"{name} to be {picture}")


def start_with(prosody, ryv, ssl=False, options=None, password=PASSWORD, **env):
    """Starts the program with the account alice, still offline."""
    account = xmpp_account("alice", password, prosody.tls_port if ssl else prosody.port, ssl)
    ryv.start(Settings(account, **options or {}), **{"SSL_CERT_FILE": prosody.certificate, **env})


def log_in_to(prosody, ryv, **how):
    """The same, and on until Bob shows as online."""
    start_with(prosody, ryv, **how)
    set_status(ryv, "Online")
    wait_for_contact(ryv, "Bob", "online")
