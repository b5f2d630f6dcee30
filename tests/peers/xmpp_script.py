"""An XMPP server that a test plays by hand, for what Prosody does not offer or would never send.

It speaks zlib stream compression, DIGEST-MD5 and PLAIN. By hand: `python3 xmpp_script.py [CONTACTS]` serves
alice a roster of that size, all online, and prints what she sends.
"""

import base64
import collections
import contextlib
import hashlib
import re
import socket
import sys
import xml.parsers.expat
import zlib

from prosody import DOMAIN, PASSWORD

TIMEOUT = 60
SASL = "xmlns='urn:ietf:params:xml:ns:xmpp-sasl'"
COMPRESS = "xmlns='http://jabber.org/protocol/compress'"
NONCE = "OA6MG9t,EQ=Gm2hh"


def roster_items(count):
    return "".join(f"<item jid='c{i}@{DOMAIN}' name='Контакт {i}' subscription='both'>"
                   f"<group>Group {i % 20}</group></item>" for i in range(count))


def presences(count):
    return "".join(f"<presence from='c{i}@{DOMAIN}/home'><show>away</show></presence>" for i in range(count))


def _encode(text):
    return base64.b64encode(text.encode()).decode()


def _payload(stanza):
    return base64.b64decode(re.sub("<[^>]*>", "", stanza)).decode()


def stanza_id(stanza):
    return re.search(" id='([^']*)'", stanza)[1]


class Connection:
    """One client. What it sends is checked by expat and handed out as text, a stream header or a stanza at a time."""

    def __init__(self, client):
        self.byte_by_byte = False
        self._socket = client
        self._deflate = self._inflate = None
        self._pieces = collections.deque()
        client.settimeout(TIMEOUT)
        client.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self._restart()

    def send(self, text):
        data = text.encode()
        if self._deflate:
            data = self._deflate.compress(data) + self._deflate.flush(zlib.Z_SYNC_FLUSH)
        self.send_bytes(data)

    def send_bytes(self, data):
        for piece in [data[i:i + 1] for i in range(len(data))] if self.byte_by_byte else [data]:
            self._socket.sendall(piece)

    def next(self):
        """The next piece, or None when the client has closed the connection."""
        while not self._pieces:
            try:
                data = self._socket.recv(65536)
            except ConnectionResetError:
                data = b""
            if not data:
                return None
            data = self._inflate.decompress(data) if self._inflate else data
            self._received += data
            self._parser.Parse(data)
        return self._pieces.popleft()

    def rest(self):
        """All that the client sends until it closes the connection."""
        return list(iter(self.next, None))

    def hold(self):
        """Says nothing more, as a server that has stopped answering, and returns when the client has closed the
        connection. What the client sends meanwhile is not read as XML: it may be the start of a TLS handshake."""
        with contextlib.suppress(ConnectionResetError):
            while self._socket.recv(65536):
                pass

    def sync(self):
        """Waits until the client has handled all that was sent, and returns what it sent meanwhile."""
        self.send("<iq type='get' id='sync'><ping xmlns='urn:xmpp:ping'/></iq>")
        pieces = []
        while " id='sync'" not in (piece := self.next()):
            pieces.append(piece)
        return pieces

    def reply(self, request, content="", attributes="type='result'"):
        self.send(f"<iq {attributes} id='{stanza_id(request)}'>{content}</iq>")

    def close(self):
        self._socket.close()

    def offer(self, features):
        """Answers the client's stream header, which is returned."""
        header = self.next()
        assert header.startswith("<?xml"), header
        self.send("<?xml version='1.0'?><stream:stream xmlns='jabber:client' id='s1' version='1.0' "
                  f"xmlns:stream='http://etherx.jabber.org/streams'><stream:features>{features}</stream:features>")
        return header

    def offer_mechanisms(self, *names, before=""):
        mechanisms = "".join(f"<mechanism>{name}</mechanism>" for name in names)
        return self.offer(f"{before}<mechanisms {SASL}>{mechanisms}</mechanisms>")

    def compress(self):
        self.offer_mechanisms("PLAIN", before="<compression xmlns='http://jabber.org/features/compress'>"
                                              "<method>lzw</method><method>zlib</method></compression>")
        assert self.next() == f"<compress {COMPRESS}><method>zlib</method></compress>"
        self.send(f"<compressed {COMPRESS}/>")
        self._deflate, self._inflate = zlib.compressobj(), zlib.decompressobj()
        self._restart()

    def plain(self, user="alice"):
        self.offer_mechanisms("PLAIN")
        assert _payload(self.next()) == f"{user}@{DOMAIN}\0{user}\0{PASSWORD}"
        self.succeed()

    def digest_exchange(self, user="alice"):
        """Challenges the client and checks its answer. Returns the server's proof, which is still to be sent."""
        self.offer_mechanisms("PLAIN", "DIGEST-MD5")
        assert self.next() == f"<auth {SASL} mechanism='DIGEST-MD5'/>"
        self.challenge(f'charset=utf-8,realm="{DOMAIN}",algorithm=md5-sess,nonce="{NONCE}",qop="auth"')
        fields = {key: quoted or bare
                  for key, quoted, bare in re.findall(r'([\w-]+)=(?:"([^"]*)"|([^,]*))', _payload(self.next()))}
        secret = hashlib.md5(f"{user}:{DOMAIN}:{PASSWORD}".encode()).digest()
        first = hashlib.md5(secret + f":{NONCE}:{fields['cnonce']}".encode()).hexdigest()

        def digest(method):
            second = hashlib.md5(f"{method}:xmpp/{DOMAIN}".encode()).hexdigest()
            return hashlib.md5(f"{first}:{NONCE}:00000001:{fields['cnonce']}:auth:{second}".encode()).hexdigest()

        assert (fields["username"], fields["nonce"], fields["response"]) == (user, NONCE, digest("AUTHENTICATE"))
        return f"rspauth={digest('')}"

    def digest(self):
        self.challenge(self.digest_exchange())
        assert self.next() == f"<response {SASL}/>"
        self.succeed()

    def challenge(self, text):
        self.send(f"<challenge {SASL}>{_encode(text)}</challenge>")

    def succeed(self, text="", restart=True):
        self.send(f"<success {SASL}>{_encode(text)}</success>")
        if restart:
            self._restart()

    def bind(self, user="alice", session=True):
        """Binds the resource. Returns the client's roster request."""
        self.offer("<bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/>"
                   + "<session xmlns='urn:ietf:params:xml:ns:xmpp-session'/>" * session)
        request = self.next()
        resource = re.search("<resource>(.*)</resource>", request)[1]
        self.reply(request,
                   f"<bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'><jid>{user}@{DOMAIN}/{resource}</jid></bind>")
        if session:
            request = self.next()
            assert "xmpp-session" in request, request
            self.reply(request)
        request = self.next()
        assert "jabber:iq:roster" in request, request
        return request

    def send_roster(self, request, items):
        """Returns the client's first presence."""
        self.reply(request, f"<query xmlns='jabber:iq:roster'>{items}</query>")
        return self.next()

    def _restart(self):
        self._received, self._depth, self._start = bytearray(), 0, 0
        self._parser = xml.parsers.expat.ParserCreate()
        self._parser.StartElementHandler = self._opened
        self._parser.EndElementHandler = self._closed

    def _opened(self, *_):
        self._depth += 1
        if self._depth == 1:
            self._cut(self._tag_end())

    def _closed(self, name):
        self._depth -= 1
        if self._depth <= 1:
            # For an empty-element tag expat already stands behind it.
            at = self._parser.CurrentByteIndex
            self._cut(self._tag_end() if self._received.startswith(f"</{name}>".encode(), at) else at)

    def _tag_end(self):
        return self._received.index(b">", self._parser.CurrentByteIndex) + 1

    def _cut(self, end):
        self._pieces.append(self._received[self._start:end].decode().lstrip())
        self._start = end


class ScriptedServer:
    """Listens inside a `with` block."""

    def __init__(self):
        self._listener = socket.create_server(("127.0.0.1", 0))
        self._listener.settimeout(TIMEOUT)
        self._connections = []
        self.port = self._listener.getsockname()[1]

    def __enter__(self):
        return self

    def __exit__(self, *_):
        for connection in self._connections:
            connection.close()
        self._listener.close()

    def accept(self):
        self._connections.append(Connection(self._listener.accept()[0]))
        return self._connections[-1]


if __name__ == "__main__":
    TIMEOUT = None
    contacts = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    with ScriptedServer() as server:
        print(f"alice@{DOMAIN}, password '{PASSWORD}', port {server.port}", flush=True)
        while True:
            connection = server.accept()
            connection.compress()
            connection.digest()
            connection.send_roster(connection.bind(), roster_items(contacts))
            connection.send(presences(contacts))
            for stanza in iter(connection.next, None):
                print(stanza, flush=True)
