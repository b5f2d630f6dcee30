"""OSCAR's frames and blocks, for the test server and its scripted party."""

import collections
import struct

SIGN_ON, DATA, SIGN_OFF = 1, 2, 4
MORE_FOLLOWS = 0x0001

RELAY = bytes.fromhex("094613494C7F11D18222444553540000")
UTF8 = bytes.fromhex("0946134E4C7F11D18222444553540000")
UTF8_FORMAT = b"{0946134E-4C7F-11D1-8222-444553540000}"
LOGIN_SUFFIX = b"AOL Instant Messenger (SM)"

Snac = collections.namedtuple("Snac", "family subtype flags request body")


class Malformed(Exception):
    pass


class Reader:
    """Raises Malformed where a length does not fit, so that a client's mistake is noticed."""

    def __init__(self, data, order=">"):
        self.rest, self.order = bytes(data), order

    def take(self, count):
        if count > len(self.rest):
            raise Malformed(f"{count} bytes wanted, {len(self.rest)} left")
        taken, self.rest = self.rest[:count], self.rest[count:]
        return taken

    def read(self, layout):
        values = struct.unpack(self.order + layout, self.take(struct.calcsize(self.order + layout)))
        return values if len(values) > 1 else values[0]

    def counted(self, layout="H"):
        return self.take(self.read(layout))

    def name(self):
        return normal(self.counted("B").decode())

    def tlv_list(self):
        found = []
        while self.rest:
            found.append((self.read("H"), self.counted()))
        return found

    def tlvs(self):
        return dict(self.tlv_list())


def normal(name):
    return name.replace(" ", "").lower()


def counted(data, layout=">H"):
    return struct.pack(layout, len(data)) + data


def name8(name):
    return counted(name.encode(), "B")


def tlv(kind, value=b""):
    return struct.pack(">H", kind) + counted(value)


def tlvs(values):
    return b"".join(tlv(kind, value) for kind, value in values.items())


def frame(channel, sequence, data):
    return struct.pack(">BBH", 0x2A, channel, sequence & 0xFFFF) + counted(data)


def snac(family, subtype, body=b"", request=0, flags=0):
    return struct.pack(">HHHI", family, subtype, flags, request) + body


def parse_snac(data):
    reader = Reader(data)
    return Snac(*reader.read("HHHI"), reader.rest)


def read_frames(stream):
    """Yields (channel, sequence, data) until the stream ends."""
    while len(header := stream.read(6)) == 6:
        marker, channel, sequence, length = struct.unpack(">BBHH", header)
        if marker != 0x2A:
            raise Malformed(f"frame marker {marker:#x}")
        if len(data := stream.read(length)) < length:
            return
        yield channel, sequence, data


def plain_text(block):
    """The text of a channel-1 message's TLV 2, and its character set."""
    fragment = Reader(block).tlvs()[0x0101]
    charset = struct.unpack_from(">H", fragment)[0]
    return fragment[4:].decode("utf-16-be" if charset == 2 else "cp1251").rstrip("\0"), charset
