"""Thousands of XMPP contacts behind one connection: a component (XEP-0114) of Prosody that speaks for all of them."""

import hashlib
import re
import socket
import threading
from xml.etree import ElementTree

from prosody import PASSWORD, jid

DOMAIN = "crowd.localhost"


def member(number):
    return f"contact{number}@{DOMAIN}"


class Crowd:
    """Every member is online. `probes` counts the presences asked for; `addressed` lists who was written to."""

    def __init__(self, prosody):
        self.probes, self.addressed = 0, []
        self._socket = socket.create_connection(("127.0.0.1", prosody.component_port))
        self._sending, self._answered = threading.Lock(), threading.Semaphore(0)
        self._send("<stream:stream xmlns='jabber:component:accept' xmlns:stream='http://etherx.jabber.org/streams'"
                   f" to='{DOMAIN}'>")
        threading.Thread(target=self._read, daemon=True).start()
        assert self._answered.acquire(timeout=30), prosody.log()

    def sync(self):
        """Returns when the server has passed on all that was sent before."""
        self._send(f"<iq type='get' id='sync' from='{DOMAIN}' to='localhost'><ping xmlns='urn:xmpp:ping'/></iq>")
        assert self._answered.acquire(timeout=30)

    def write_to(self, user, messages):
        """Takes (member's number, text) pairs."""
        self._send("".join(f"<message type='chat' from='{member(number)}/pda' to='{jid(user)}'><body>{text}</body>"
                           "</message>" for number, text in messages))

    def _send(self, xml):
        with self._sending:
            self._socket.sendall(xml.encode())

    def _read(self):
        parser = ElementTree.XMLPullParser(["start", "end"])
        while data := self._socket.recv(1 << 16):
            parser.feed(data)
            for event, element in parser.read_events():
                self._handle(event, element.tag.rpartition("}")[2], element)

    def _handle(self, event, name, element):
        match event, name:
            case "start", "stream":
                self._send(f"<handshake>{hashlib.sha1((element.get('id') + PASSWORD).encode()).hexdigest()}</handshake>")
            case "end", "handshake" | "iq":
                self._answered.release()
            case "end", "presence" if element.get("type") == "probe":
                self._send(f"<presence from='{element.get('to')}/pda' to='{element.get('from')}'/>")
                self.probes += 1
            case "end", "message":
                self.addressed.append(int(re.search(r"\d+", element.get("to"))[0]))
