"""The other party on the test OSCAR server: a scripted client that can pose as old and new ones."""

import collections
import contextlib
import hashlib
import os
import queue
import socket
import struct
import threading

import oscar_wire as wire
from oscar_server import PASSWORD
from oscar_wire import Reader, counted, name8, tlv, tlvs

PATIENCE = 60

Message = collections.namedtuple("Message", "sender text channel encoding cookie")

_RELAY_HEADERS = counted(struct.pack("<H", 8) + bytes(25), "<H") + counted(bytes(14), "<H")


class OscarParty:
    """Online inside a `with` block. `capabilities` and `version` are what it tells its contacts."""

    def __init__(self, port, name, password=PASSWORD, capabilities=(wire.RELAY, wire.UTF8), version=8):
        self.port, self.name, self.password = port, name, password
        self.capabilities, self.version = capabilities, version
        self.inbox = collections.defaultdict(queue.SimpleQueue)
        self.lock = threading.Lock()

    def __enter__(self):
        self._connect(b"")
        self.send(0x17, 0x06, tlv(1, self.name.encode()))
        secret = Reader(self.expect(0x17, 0x07)).counted() + hashlib.md5(self.password.encode()).digest()
        self.send(0x17, 0x02, tlvs({1: self.name.encode(), 0x25: hashlib.md5(secret + wire.LOGIN_SUFFIX).digest()}))
        cookie = Reader(self.expect(0x17, 0x03)).tlvs()[6]
        self.close()

        self._connect(tlv(6, cookie))
        self.send(0x02, 0x04, tlv(5, b"".join(self.capabilities)))
        self.send(0x01, 0x02)
        self.set_status(0)
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        with contextlib.suppress(OSError):
            self.socket.shutdown(socket.SHUT_RDWR)
        self.reader.join()
        self.socket.close()

    def send(self, family, subtype, body=b""):
        self._send_frame(wire.DATA, wire.snac(family, subtype, body))

    def expect(self, family, subtype):
        """The body of the next SNAC of that kind."""
        return self.received(family, subtype).get(timeout=PATIENCE)

    def received(self, family, subtype):
        with self.lock:
            return self.inbox[family, subtype]

    def set_status(self, word):
        """Returns when the server has taken it, and so everything that was sent before."""
        direct = struct.pack(">8xBH26x", 4, self.version)
        self.send(0x01, 0x1E, tlvs({6: struct.pack(">HH", 0, word), 0x0C: direct}))
        self.expect(0x01, 0x0F)

    def say(self, to, text, channel=1, unicode=True):
        """Returns the message's cookie."""
        cookie = os.urandom(8)
        if channel == 1:
            encoded = (text + "\0").encode("utf-16-be" if unicode else "cp1251")
            content = tlvs({2: tlvs({0x0501: b"\1", 0x0101: struct.pack(">HH", 2 * unicode, 0) + encoded}), 6: b""})
        else:
            encoded = (text + "\0").encode("utf-8" if unicode and channel == 2 else "cp1251")
            if channel == 2:
                data = _RELAY_HEADERS + struct.pack("<BBHH", 1, 0, 0, 1) + counted(encoded, "<H") + bytes(8)
                data += counted(wire.UTF8_FORMAT, "<I") if unicode else b""
                content = tlv(5, bytes(2) + cookie + wire.RELAY + tlvs({0x0A: b"\0\1", 0x0F: b"", 0x2711: data}))
            else:
                content = tlv(5, struct.pack("<IBB", int(self.name), 1, 0) + counted(encoded, "<H"))
        self.send(0x04, 0x06, cookie + struct.pack(">H", channel) + name8(to) + content)
        return cookie

    def next_message(self):
        body = Reader(self.expect(0x04, 0x07))
        cookie, channel, sender = body.take(8), body.read("H"), body.name()
        info_count = body.read("HH")[1]
        content = dict(body.tlv_list()[info_count:])
        if channel == 1:
            text, charset = wire.plain_text(content[2])
            return Message(sender, text, channel, "utf-16-be" if charset == 2 else "cp1251", cookie)
        data = Reader(Reader(content[5][26:]).tlvs()[0x2711], "<")
        data.counted(), data.counted(), data.take(6)
        text = data.counted()
        encoding = "utf-8" if data.rest.endswith(wire.UTF8_FORMAT) else "cp1251"
        return Message(sender, text.decode(encoding).rstrip("\0"), channel, encoding, cookie)

    def acknowledge(self, message):
        data = _RELAY_HEADERS + struct.pack("<BBHH", 1, 0, 0, 0) + counted(b"\0", "<H") + bytes(8)
        self.send(0x04, 0x0B, message.cookie + struct.pack(">H", 2) + name8(message.sender) + b"\0\3" + data)

    def ask_authorization(self, of, reason):
        self.send(0x13, 0x18, name8(of) + counted(reason.encode()) + bytes(2))

    def answer_authorization(self, to, granted):
        self.send(0x13, 0x1A, name8(to) + bytes([granted]) + counted(b""))

    def _connect(self, sign_on):
        self.socket = socket.create_connection(("127.0.0.1", self.port))
        self.socket.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.sequence = 0
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self._send_frame(wire.SIGN_ON, struct.pack(">I", 1) + sign_on)

    def _send_frame(self, channel, data):
        self.sequence = (self.sequence + 1) % 0x8000
        self.socket.sendall(wire.frame(channel, self.sequence, data))

    def _read(self):
        with contextlib.suppress(OSError), self.socket.makefile("rb") as stream:
            for channel, _, data in wire.read_frames(stream):
                if channel == wire.DATA:
                    snac = wire.parse_snac(data)
                    self.received(snac.family, snac.subtype).put(snac.body)
