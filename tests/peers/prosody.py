"""A private Prosody on loopback, with one plain and one direct-TLS port.

By hand: `python3 prosody.py` serves alice and bob, who are each other's contacts, until it is interrupted.
"""

import pathlib
import signal
import socket
import subprocess
import tempfile
import time

from loopback import free_port, make_certificate

DOMAIN = "localhost"
PASSWORD = "a password of some length"

CONFIG = """
run_as_root = true
data_path = "{folder}/data"
certificates = "{folder}/data"
log = {{ info = "{folder}/prosody.log" }}
interfaces = {{ "127.0.0.1" }}
c2s_ports = {{ {port} }}
c2s_direct_tls_ports = {{ {tls_port} }}
c2s_direct_tls_ssl = {{ certificate = "{certificate}", key = "{key}" }}
c2s_require_encryption = false
allow_unencrypted_plain_auth = true
authentication = "internal_plain"
network_settings = {{ nagle = false }}
modules_enabled = {{ "roster", "saslauth", "disco", "vcard", "ping" }}
modules_disabled = {{ "s2s", "s2s_auth_certs"{disabled} }}
component_ports = {{ {component_port} }}
component_interfaces = {{ "127.0.0.1" }}
{limits}
VirtualHost "{domain}"
{components}
"""


def jid(user):
    return user if "@" in user else f"{user}@{DOMAIN}"


def _lua(value):
    if isinstance(value, dict):
        return "{" + "".join(f"[{_lua(key)}]={_lua(item)};" for key, item in value.items()) + "}"
    if isinstance(value, int):
        return str(value).lower()
    return '"' + "".join(f"\\{byte:03}" for byte in value.encode()) + '"'


class Prosody:
    """Runs inside a `with` block. A client trusts it with SSL_CERT_FILE set to `certificate`."""

    def __init__(self, component=None, keeps_offline_messages=True, stanza_size_limit=None):
        """`component` is a domain that a peer may serve from `component_port`, with PASSWORD as its secret. A server
        that keeps no offline messages returns a message to a contact who is offline as an error. A client that sends
        a stanza of more than `stanza_size_limit` bytes (10000 at least) has its stream ended."""
        self._component = component
        self._disabled = "" if keeps_offline_messages else ', "offline"'
        self._limits = f"c2s_stanza_size_limit = {stanza_size_limit}" if stanza_size_limit else ""
        self._folder = tempfile.TemporaryDirectory(prefix="ryv-prosody-")
        self.folder = pathlib.Path(self._folder.name)
        self.certificate, self._key = make_certificate(self.folder, DOMAIN)
        self.port = self.tls_port = self.component_port = self._process = None
        self._rosters = {}
        (self.folder / "data").mkdir()

    def add_user(self, user, password=PASSWORD):
        self._store("accounts", user, {"password": password})

    def add_contact(self, user, contact, name=None, group=None, subscription="both"):
        """Puts `contact` into the roster of `user`, who must be offline."""
        self.add_contacts(user, [(contact, name, group)], subscription)

    def add_contacts(self, user, contacts, subscription="both"):
        """The same for many (contact, name, group)."""
        roster = self._rosters.setdefault(user, {})
        for contact, name, group in contacts:
            item = roster[jid(contact)] = {"subscription": subscription, "groups": {group: True} if group else {}}
            if name:
                item["name"] = name
        self._store("roster", user, roster)

    def befriend(self, first, second, group="Friends"):
        """Makes both users, each in the other's roster under the capitalised user name."""
        for user, contact in ((first, second), (second, first)):
            self.add_user(user)
            self.add_contact(user, contact, contact.capitalize(), group)

    def keep_message(self, user, sender, text, stamp):
        """As if `sender` had written at that time, while `user` was offline."""
        attributes = {"from": jid(sender), "to": jid(user), "type": "chat", "stamp": stamp}
        message = {"name": "message", "attr": attributes, 1: {"name": "body", "attr": {}, 1: text}}
        self._write("offline", f"{user}.list", f"item({_lua(message)});")

    def __enter__(self):
        self.start()
        return self

    def start(self):
        """On new ports each time."""
        # Another test may take a free port before the server has bound it.
        for _ in range(3):
            if self._start():
                return
            self.stop()
        raise RuntimeError("Prosody does not start:\n" + self.log())

    def __exit__(self, *_):
        self.stop()
        self._folder.cleanup()

    def stop(self):
        self._process.kill()
        self._process.wait()

    def log(self):
        return (self.folder / "prosody.log").read_text()

    def _start(self):
        self.port, self.tls_port, self.component_port = free_port(), free_port(), free_port()
        ports = [self.port, self.tls_port] + ([self.component_port] if self._component else [])
        components = f'Component "{self._component}"\ncomponent_secret = "{PASSWORD}"' if self._component else ""
        (self.folder / "prosody.log").write_text("")
        config = self.folder / "prosody.cfg.lua"
        config.write_text(CONFIG.format(folder=self.folder, domain=DOMAIN, port=self.port, tls_port=self.tls_port,
                                        certificate=self.certificate, key=self._key, components=components,
                                        component_port=self.component_port, disabled=self._disabled,
                                        limits=self._limits))
        self._process = subprocess.Popen(["prosody", "--config", config, "-F"], stdout=subprocess.DEVNULL)
        deadline = time.monotonic() + 60
        while self._process.poll() is None and time.monotonic() < deadline and "Failed to open" not in self.log():
            if all(f"[127.0.0.1]:{port}" in self.log() for port in ports):
                socket.create_connection(("127.0.0.1", self.port)).close()
                return True
            time.sleep(0.02)
        return False

    def _store(self, store, user, value):
        self._write(store, f"{user}.dat", f"return {_lua(value)};")

    def _write(self, store, name, text):
        path = self.folder / "data" / DOMAIN / store / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    with Prosody() as server:
        server.befriend("alice", "bob")
        print(f"{jid('alice')} and {jid('bob')}, password '{PASSWORD}'\n"
              f"port {server.port}; direct TLS on {server.tls_port} with SSL_CERT_FILE={server.certificate}",
              flush=True)
        try:
            signal.pause()
        except KeyboardInterrupt:
            pass
