"""Reads and writes history files, with no code of the program's."""

import struct

HEADER = struct.Struct(">3sBI26sIIH")
RECEIVED, SENT = 0, 1


def _counted(text):
    return struct.pack(">H", len(text.encode()) + 1) + text.encode() + b"\0"


def pack_history(name, alias, messages):
    """Takes (direction, time, text) triples."""
    records = b""
    for number, (direction, time, text) in enumerate(messages, 1):
        entries = struct.pack(">I", number), struct.pack(">I", time), bytes([direction, 0, 1]), text.encode()
        body = b"".join(struct.pack(">HH", kind, len(value)) + value for kind, value in enumerate(entries, 1))
        records += struct.pack(">HI", 1, len(body)) + body
    header = HEADER.pack(b"RHF", 1, len(records), bytes(26), len(messages), len(messages), 1)
    return header + _counted(name) + _counted(alias) + records


def read_history(path, with_time=False):
    """The (direction, text) of each record, or (direction, time, text). The file must be, to the byte, what these
    messages pack to."""
    data, at = path.read_bytes(), HEADER.size

    def counted(layout, skip=0):
        nonlocal at
        size, = struct.unpack_from(layout, data, at + skip)
        at += skip + struct.calcsize(layout) + size
        return data[at - size:at]

    name, alias, messages = counted(">H")[:-1].decode(), counted(">H")[:-1].decode(), []
    while at < len(data):
        at += 6
        _, time, flags, text = (counted(">H", skip=2) for _ in range(4))
        messages.append((flags[0], int.from_bytes(time, "big"), text.decode()))
    assert data == pack_history(name, alias, messages)
    return messages if with_time else [(direction, text) for direction, _, text in messages]
