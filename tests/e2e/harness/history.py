"""Reads and writes history files, with no code of the program's."""

import struct

HEADER = struct.Struct(">3sBI26sIIH")
RECEIVED, SENT = 0, 1
# Not a direction: a notice of ours on a message that we sent.
NOTICE = "notice"
# The middle byte of a record's flags.
NOTICE_MARK, GOES_ON_MARK = 0x01, 0x02
# What the texts of one record hold together.
MOST_TEXT = 0xFFFF


def _counted(text):
    return struct.pack(">H", len(text.encode()) + 1) + text.encode() + b"\0"


def _cut(data, room):
    """As many whole UTF-8 characters from the front as fit in room bytes."""
    size = min(room, len(data))
    while 0 < size < len(data) and data[size] & 0xC0 == 0x80:
        size -= 1
    return data[:size]


def _record(number, time, direction, marks, text, detail=None, names=None):
    entries = [(1, struct.pack(">I", number)), (2, struct.pack(">I", time)), (3, bytes([direction, marks, 1]))]
    if names:
        entries.append((6, struct.pack(">II", *names)))
    entries.append((4, text))
    if detail is not None:
        entries.append((5, detail))
    body = b"".join(struct.pack(">HH", kind, len(value)) + value for kind, value in entries)
    return struct.pack(">HI", 1, len(body)) + body


def pack_history(name, alias, messages):
    """Takes (direction, time, text) triples, and (NOTICE, time, text, detail, names) for a notice, where names is the
    (number, time) of the first record of the message that it names, or None. A text longer than a record holds goes
    on in the records after it."""
    records, number = b"", 0
    for direction, time, text, *notice in messages:
        text, detail = text.encode(), notice[0].encode() if notice else None
        first = True
        while first or text or detail:
            piece = _cut(text, MOST_TEXT)
            text = text[len(piece):]
            extra = None
            if notice:
                extra = _cut(detail, MOST_TEXT - len(piece))
                detail = detail[len(extra):]
            number += 1
            marks = (NOTICE_MARK if notice else 0) | (0 if first else GOES_ON_MARK)
            records += _record(number, time, SENT if notice else direction, marks, piece, extra,
                               notice[1] if notice and first else None)
            first = False
    header = HEADER.pack(b"RHF", 1, len(records), bytes(26), number, number, 1)
    return header + _counted(name) + _counted(alias) + records


def read_history(path, with_time=False):
    """The (direction, text) of each message, or (direction, time, text), and (NOTICE, text, detail) of each notice, or
    (NOTICE, time, text, detail, names). The file must be, to the byte, what these messages pack to."""
    data, at = path.read_bytes(), HEADER.size

    def counted():
        nonlocal at
        size, = struct.unpack_from(">H", data, at)
        at += 2 + size
        return data[at - size:at]

    name, alias, messages = counted()[:-1].decode(), counted()[:-1].decode(), []
    parts = []
    while at < len(data):
        _, size = struct.unpack_from(">HI", data, at)
        body, at = data[at + 6:at + 6 + size], at + 6 + size
        entries = {}
        while body:
            kind, length = struct.unpack_from(">HH", body)
            entries[kind], body = body[4:4 + length], body[4 + length:]
        flags, time = entries[3], int.from_bytes(entries[2], "big")
        text, detail = entries[4], entries.get(5, b"")
        if flags[1] & GOES_ON_MARK:
            parts[-1][2] += text
            parts[-1][3] += detail
        else:
            names = struct.unpack(">II", entries[6]) if 6 in entries else None
            parts.append([NOTICE if flags[1] & NOTICE_MARK else flags[0], time, text, detail, names])
    for direction, time, text, detail, names in parts:
        if direction == NOTICE:
            messages.append((NOTICE, time, text.decode(), detail.decode(), names))
        else:
            messages.append((direction, time, text.decode()))
    assert data == pack_history(name, alias, messages)
    if with_time:
        return messages
    return [message[:1] + message[2:4] for message in messages]
