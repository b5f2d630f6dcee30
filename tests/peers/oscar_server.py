"""An OSCAR server on loopback that keeps accounts, lists, presence, offline messages and details.

It is as awkward as real ones: it reports a status before it has sent the list, treats an account as offline until
its client says it is ready, passes on a text's terminating zeros, and starts a new account with no group. A message
for one who is not on is kept only when it comes on channel 1 and asks to be kept, and while his store has room; any
other is refused with error 4, under the request id of the message, and with the sub-error 0x000F when his store is
full. A test may have it take a message and confirm nothing, or refuse one of its choice. A frame longer than 4,096
bytes is refused, and its client cut off.

By hand: `python3 oscar_server.py [port]` serves 100001 and 100002, who list each other, until it is interrupted.
"""

import collections
import contextlib
import dataclasses
import hashlib
import os
import queue
import signal
import socket
import struct
import sys
import threading
import time
import traceback

import oscar_directory as directory
import oscar_wire as wire
from oscar_wire import Reader, counted, name8, normal, tlv, tlvs

PASSWORD = "secret12"

CONTACT, GROUP, VISIBLE, INVISIBLE, PRIVACY, IGNORED = 0, 1, 2, 3, 4, 14
ALIAS, AWAITS_AUTHORIZATION, PRIVACY_MODE = 0x0131, 0x0066, 0x00CA
NOT_LOGGED_ON, STORE_FULL = 0x0004, 0x000F
# What `OscarServer.message_answers` may hold beside refusals.
UNCONFIRMED = "unconfirmed"
DONE, NOT_FOUND, EXISTS, REFUSED, NEEDS_AUTHORIZATION = 0, 2, 3, 10, 14
ITEMS_PER_FRAME = 100

# With `rate_limits`, the classes that a real server announced, as (id, window, clear, alert, limit, disconnect, max),
# and the SNACs that count against each. What no class lists is not counted. A class may add the level that it starts
# at; else it starts at its maximum.
RATE_CLASSES = [(1, 80, 2500, 2000, 1500, 800, 6000), (2, 80, 3000, 2000, 1500, 1000, 6000),
                (3, 20, 5100, 5000, 4000, 3000, 6000), (4, 20, 5500, 5300, 4200, 3000, 8000),
                (5, 10, 5500, 5300, 4200, 3000, 8000)]
RATE_GROUPS = {
    1: [(0x01, subtype) for subtype in (0x02, 0x06, 0x08, 0x0E, 0x17, 0x1E)]
    + [(0x02, 0x02), (0x02, 0x04), (0x03, 0x02), (0x04, 0x02), (0x04, 0x04), (0x04, 0x0B), (0x09, 0x02)]
    + [(0x13, subtype) for subtype in (0x02, 0x04, 0x07, 0x08, 0x09, 0x0A, 0x11, 0x12, 0x18, 0x1A)],
    2: [(0x15, 0x02)],
    3: [(0x04, 0x06)],
    4: [(0x04, 0x08)],
    5: [(0x02, 0x05)],
}
# Numbers that no sound server sends, though one was seen to: a class for messages alone, whose alert level lies so
# far above its level that no pace could reach it.
UNKEEPABLE_RATES = ([(1, 2400, 4_000_000_000, 4_000_000_000, 0, 0, 4_000_000_000, 0)], {1: [(0x04, 0x06)]})


def paced_rates(seconds):
    """RATE_CLASSES, with the levels of the class of messages scaled so that after a burst of three a client may send
    one message every `seconds`, where a real server lets one go every five."""
    scale = seconds / 5
    classes = [(number, window, *(int(level * scale) for level in levels)) if number == 3 else
               (number, window, *levels) for number, window, *levels in RATE_CLASSES]
    return classes, RATE_GROUPS
CLEAR, ALERT, LIMITED = 0, 1, 2
LONGEST_FRAME = 4096
# A rate notice waits for this many seconds without a SNAC of its class.
QUIET = 1.0


@dataclasses.dataclass
class Item:
    name: str
    group: int
    id: int
    kind: int
    tlvs: dict = dataclasses.field(default_factory=dict)

    @classmethod
    def read(cls, reader):
        return cls(reader.counted().decode(), *reader.read("HHH"), Reader(reader.counted()).tlvs())

    @property
    def key(self):
        return self.group, self.id

    @property
    def alias(self):
        return self.tlvs.get(ALIAS, self.name.encode()).decode()

    def pack(self):
        ids = struct.pack(">HHH", self.group, self.id, self.kind)
        return counted(self.name.encode()) + ids + counted(tlvs(self.tlvs))


class User:
    def __init__(self, name, password, needs_authorization, details):
        self.name, self.password, self.details = name, password, details
        # What the client that set these details sent their texts in, and so what the directory hands them back in.
        # Clients of today send "utf-8". What a client sends in an update is kept in the bytes that came.
        self.details_encoding = "cp1251"
        self.needs_authorization = needs_authorization
        self.authorized = set()
        self.items = {}
        # (sender, text, the time.time() when it was stored), handed out in a record in UTC.
        self.offline_messages = []
        # How many more messages the server keeps for this user while he is away; None for no end.
        self.offline_room = None
        self.session = None
        # What contacts learn: the user-info TLVs, of which 6 is the status and 0x0D the capabilities.
        self.info = {}
        self.online = False

    @property
    def status(self):
        return Reader(self.info.get(6, bytes(4))).read("HH")[1]

    @property
    def privacy_mode(self):
        return next((item.tlvs[PRIVACY_MODE][0] for item in self.of_kind(PRIVACY)), None)

    def of_kind(self, kind):
        return [item for item in list(self.items.values()) if item.kind == kind]

    def names(self, kind):
        return {normal(item.name) for item in self.of_kind(kind)}

    def groups(self):
        """The list as {group name: {screen name: alias}}."""
        contacts = self.of_kind(CONTACT)
        return {group.name: {item.name: item.alias for item in contacts if item.group == group.group}
                for group in self.of_kind(GROUP) if group.group}

    def put(self, item):
        self.items[item.key] = item
        return item

    def add_group(self, name):
        """Returns the group's id."""
        self.items.setdefault((0, 0), Item("", 0, 0, GROUP))
        return self.put(Item(name, 1 + len(self.items), 0, GROUP)).group

    def add_contact(self, name, group, alias=None):
        return self.put(Item(name, group, 1 + len(self.items), CONTACT, {ALIAS: alias.encode()} if alias else {}))

    def visible_to(self, other):
        mode = self.privacy_mode
        if not self.online or mode == 2:
            return False
        if mode == 3 or self.status & 0x0100:
            return other.name in self.names(VISIBLE)
        if mode == 5:
            return other.name in self.names(CONTACT)
        return mode != 4 or other.name not in self.names(INVISIBLE)

    def info_block(self):
        info = {1: b"\x00\x50", 6: bytes(4), **self.info}
        return name8(self.name) + struct.pack(">HH", 0, len(info)) + tlvs(info)


class RateClass:
    """A class's level, as such servers keep it: an average of the milliseconds between its SNACs."""

    def __init__(self, number, window, clear, alert, limit, disconnect, maximum, level=None):
        self.number, self.window, self.maximum = number, window, maximum
        self.clear, self.alert, self.limit, self.disconnect = clear, alert, limit, disconnect
        self.level = maximum if level is None else level
        self.previous, self.state = time.monotonic(), CLEAR
        # The code of a notice that waits for quiet, and its timer.
        self.notice, self.timer = None, None

    def count(self):
        """Counts one SNAC; returns the notice code when the class's state has changed."""
        now = time.monotonic()
        elapsed = int((now - self.previous) * 1000)
        self.level = min(self.maximum, ((self.window - 1) * self.level + elapsed) // self.window)
        self.previous = now
        state = (LIMITED if self.level < self.limit or (self.state == LIMITED and self.level < self.clear)
                 else ALERT if self.level < self.alert or (self.state == ALERT and self.level < self.clear) else CLEAR)
        changed, self.state = state != self.state, state
        return {CLEAR: 4, ALERT: 2, LIMITED: 3}[state] if changed else None

    def record(self):
        since = int((time.monotonic() - self.previous) * 1000)
        return struct.pack(">H8IB", self.number, self.window, self.clear, self.alert, self.limit, self.disconnect,
                           self.level, self.maximum, since, self.state)


class Connection:
    """One client's socket. Its handlers run under the server's lock and never wait for the network."""

    def __init__(self, server, sock):
        self.server, self.socket = server, sock
        self.user = None
        self.key = os.urandom(5).hex().encode()
        self.sequence = 0
        # The user-info block last sent for each contact that is shown as online.
        self.shown = {}
        # All the frames that the client sent.
        self.received = bytearray()
        self.outbox = queue.SimpleQueue()
        # By number, once announced; and whether the client has been cut off for going too fast.
        self.rates, self.cut_off = {}, False
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.threads = [threading.Thread(target=job, daemon=True) for job in (self._read, self._write)]

    def send_raw(self, data):
        self.outbox.put(data)

    def send_frame(self, channel, data):
        with self.server.lock:
            self.sequence += 1
            self.send_raw(wire.frame(channel, self.sequence, data))

    def send(self, family, subtype, body=b"", request=0, flags=0):
        self.send_frame(wire.DATA, wire.snac(family, subtype, body, request, flags))

    def reply(self, snac, subtype, body=b"", more=False):
        self.send(snac.family, subtype, body, snac.request, wire.MORE_FOLLOWS if more else 0)

    def close(self):
        """After what has been queued."""
        self.outbox.put(None)

    def sign_off(self, reason=1):
        self.send_frame(wire.SIGN_OFF, tlv(9, struct.pack(">H", reason)))
        self.close()

    def _write(self):
        with contextlib.suppress(OSError):
            while (data := self.outbox.get()) is not None:
                step = self.server.piece or len(data)
                for start in range(0, len(data), step):
                    self.socket.sendall(data[start:start + step])
            self.socket.shutdown(socket.SHUT_RDWR)

    def _read(self):
        if self.server.greets:
            self.send_frame(wire.SIGN_ON, struct.pack(">I", 1))
        last = None
        try:
            with self.socket.makefile("rb") as stream:
                for channel, sequence, data in wire.read_frames(stream):
                    if last is not None and sequence not in (last + 1, 0):
                        raise wire.Malformed(f"frame {sequence} after {last}")
                    last = sequence
                    if 6 + len(data) > LONGEST_FRAME:
                        raise wire.Malformed(f"a frame of {6 + len(data)} bytes")
                    with self.server.lock:
                        self.received += wire.frame(channel, sequence, data)
                        self._handle(channel, data)
        except OSError:
            pass
        except Exception:
            self.server.errors.append(traceback.format_exc())
        with self.server.lock:
            if self.user and self.user.session is self:
                self.user.session, self.user.online = None, False
                self.server.publish(self.user)
        self.close()

    def _handle(self, channel, data):
        if self.cut_off:
            return
        if channel == wire.SIGN_ON and len(data) > 4:
            self._sign_on(self.server.cookies.pop(Reader(data[4:]).tlvs()[6]))
        elif channel == wire.DATA:
            snac = wire.parse_snac(data)
            self.server.requests.append((self.user and self.user.name, snac))
            if not self._admit(snac):
                return
            handler = self.server.overrides.get(snac[:2]) or HANDLERS.get(snac[:2])
            if handler:
                handler(self, snac, Reader(snac.body))

    def _admit(self, snac):
        """Counts the SNAC against its class: False when it is dropped, or the client cut off."""
        if not (rates := self.rates.get(self.server.rate_class_of.get(snac[:2]))):
            return True
        if code := rates.count():
            rates.notice = code
        if rates.notice:
            self._notify_later(rates)
        if rates.level < rates.disconnect:
            self.server.cut_off.append(self.user.name)
            self.cut_off = True
            self.close()
        elif rates.level < rates.limit:
            self.server.dropped.append((self.user.name, snac))
        return rates.level >= rates.limit

    def _notify_later(self, rates):
        def notify():
            with self.server.lock:
                if rates.notice and not self.cut_off and timer is rates.timer:
                    self.send(0x01, 0x0A, struct.pack(">H", rates.notice) + rates.record())
                    rates.notice = None

        if rates.timer:
            rates.timer.cancel()
        rates.timer = timer = threading.Timer(QUIET, notify)
        timer.daemon = True
        timer.start()

    # Logging in

    def on_key_request(self, snac, body):
        self.reply(snac, 0x07, counted(self.key))

    def on_login(self, snac, body):
        fields = body.tlvs()
        user = self.server.users.get(normal(fields[1].decode()))
        secret = user and hashlib.md5(user.password[:8].encode("cp1251")).digest()
        if user and fields[0x25] == hashlib.md5(self.key + secret + wire.LOGIN_SUFFIX).digest():
            cookie = os.urandom(256)
            self.server.cookies[cookie] = user
            answer = {5: f"127.0.0.1:{self.server.redirect_port or self.server.port}".encode(), 6: cookie}
        else:
            answer = {8: struct.pack(">H", 5 if user else 1)}
        self.reply(snac, 0x03, tlvs({1: fields[1], **answer}))
        self.send_frame(wire.SIGN_OFF, b"")
        self.close()

    def _sign_on(self, user):
        if user.session:
            user.session.sign_off()
        self.user, user.session, user.online, user.info = user, self, False, {}
        self.send(0x01, 0x03, struct.pack(">7H", 1, 2, 3, 4, 9, 0x13, 0x15))

    def on_rate_request(self, snac, body):
        if self.server.rate_limits:
            classes, groups = self.server.rate_limits
            self.rates = {number: RateClass(number, *levels) for number, *levels in classes}
            groups = b"".join(struct.pack(f">HH{2 * len(pairs)}H", number, len(pairs), *sum(pairs, ()))
                              for number, pairs in groups.items())
            records = b"".join(rates.record() for rates in self.rates.values())
            return self.reply(snac, 0x07, struct.pack(">H", len(self.rates)) + records + groups)
        limits = struct.pack(">H8IB", 1, 80, 2500, 2000, 1500, 800, 6000, 6000, 0, 0)
        self.reply(snac, 0x07, struct.pack(">H", 1) + limits + struct.pack(">HHHH", 1, 1, 4, 6))

    def on_own_info(self, snac, body):
        self.reply(snac, 0x0F, self.user.info_block())

    def on_ready(self, snac, body):
        self.user.online = True
        self.server.publish(self.user)
        self.refresh(self.user.names(CONTACT))

    # Presence

    def on_status(self, snac, body):
        self.user.info.update({kind: value for kind, value in body.tlvs().items() if kind in (0x06, 0x0C)})
        if self.server.confirms_status:
            self.on_own_info(snac, body)
        self.server.publish(self.user)

    def on_capabilities(self, snac, body):
        self.user.info[0x0D] = body.tlvs()[5]
        self.server.publish(self.user)

    def refresh(self, names):
        """Tells the client what has changed about these users. Of one that has left the list, or is in it only as
        awaiting authorization, it tells nothing more, not even that he has gone."""
        listed = {normal(item.name) for item in self.user.of_kind(CONTACT) if AWAITS_AUTHORIZATION not in item.tlvs}
        for contact in filter(None, map(self.server.users.get, names)):
            if contact.name not in listed:
                self.shown.pop(contact.name, None)
            elif contact.visible_to(self.user):
                if self.shown.get(contact.name) != (block := contact.info_block()):
                    self.shown[contact.name] = block
                    self.send(0x03, 0x0B, block)
            elif self.shown.pop(contact.name, None):
                self.send(0x03, 0x0C, name8(contact.name) + struct.pack(">HH", 0, 1) + tlv(1, bytes(2)))

    # Messages

    def on_message(self, snac, body):
        cookie, channel, name, fields = body.take(8), body.read("H"), body.name(), body.tlvs()
        answer = self.server.message_answers.get(len(self.server.sent(self.user.name, 0x04, 0x06)))
        if answer not in (None, UNCONFIRMED):
            return self.refuse(snac, *answer)
        recipient = self.server.users.get(name)
        if recipient and recipient.online:
            content = tlvs({kind: value for kind, value in fields.items() if kind in (2, 5)})
            recipient.session.send(0x04, 0x07, cookie + struct.pack(">H", channel) + self.user.info_block() + content)
        elif recipient and channel == 1 and 6 in fields:
            if recipient.offline_room == 0:
                return self.refuse(snac, NOT_LOGGED_ON, STORE_FULL)
            if recipient.offline_room is not None:
                recipient.offline_room -= 1
            recipient.offline_messages.append((self.user.name, wire.plain_text(fields[2])[0], time.time()))
        else:
            return self.refuse(snac, NOT_LOGGED_ON)
        if 3 in fields and answer != UNCONFIRMED:
            self.reply(snac, 0x0C, cookie + struct.pack(">H", channel) + name8(name))

    def refuse(self, snac, code, sub_error=None):
        details = b"" if sub_error is None else tlv(8, struct.pack(">H", sub_error))
        self.reply(snac, 0x01, struct.pack(">H", code) + details)

    def on_client_response(self, snac, body):
        head, recipient = body.take(10), self.server.users.get(body.name())
        if recipient and recipient.online:
            recipient.session.send(0x04, 0x0B, head + name8(self.user.name) + body.rest)

    # The stored list

    def on_list_request(self, snac, body):
        items = list(self.user.items.values())
        for start in range(0, len(items) or 1, ITEMS_PER_FRAME):
            part, more = items[start:start + ITEMS_PER_FRAME], start + ITEMS_PER_FRAME < len(items)
            changed = b"" if more else struct.pack(">I", int(time.time()))
            self.reply(snac, 0x06, struct.pack(">BH", 0, len(part)) + b"".join(map(Item.pack, part)) + changed, more)

    def on_list_edit(self, snac, body):
        edit = {0x08: self._add, 0x09: self._update, 0x0A: self._delete}[snac.subtype]
        items = []
        while body.rest:
            items.append(Item.read(body))
        self.reply(snac, 0x0E, b"".join(struct.pack(">H", edit(item)) for item in items))
        if self.user.online:
            self.refresh(normal(item.name) for item in items)
            self.server.publish(self.user)

    def _add(self, item):
        if item.key in self.user.items:
            return EXISTS
        if item.kind == CONTACT:
            if (item.group, 0) not in self.user.items:
                return REFUSED
            if self._needs_authorization(item):
                return NEEDS_AUTHORIZATION
        self.user.put(item)
        return DONE

    def _update(self, item):
        if item.key not in self.user.items:
            return NOT_FOUND
        if item.kind == CONTACT and self._needs_authorization(item):
            return NEEDS_AUTHORIZATION
        self.user.put(item)
        return DONE

    def _needs_authorization(self, item):
        """Whether the server refuses this contact's item until it is marked as awaiting authorization."""
        contact = self.server.users.get(normal(item.name))
        return (contact and contact.needs_authorization and self.user.name not in contact.authorized
                and AWAITS_AUTHORIZATION not in item.tlvs)

    def _delete(self, item):
        return DONE if self.user.items.pop(item.key, None) else NOT_FOUND

    def on_authorization_request(self, snac, body):
        contact, reason = self.server.users.get(body.name()), body.counted()
        if contact and contact.online:
            contact.session.send(0x13, 0x19, name8(self.user.name) + counted(reason) + bytes(2))

    def on_authorization_reply(self, snac, body):
        asker, granted, reason = self.server.users.get(body.name()), body.read("B"), body.counted()
        if asker and granted:
            self.user.authorized.add(asker.name)
        if asker and asker.online:
            asker.session.send(0x13, 0x1B, name8(self.user.name) + bytes([granted]) + counted(reason))

    # Offline messages and the directory

    def on_meta(self, snac, body):
        request = Reader(Reader(body.tlvs()[1], "<").counted(), "<")
        owner, kind, request_id = request.read("IHH")
        if kind == 0x003C:
            answers = [(0x0041, self._offline_record(*message)) for message in self.user.offline_messages]
            answers.append((0x0042, b"\0"))
        elif kind == 0x003E:
            self.user.offline_messages.clear()
            answers = []
        else:
            answers = [(0x07DA, struct.pack("<H", subtype) + data) for subtype, data in self._directory(request)]
        for index, (kind, data) in enumerate(answers, 1):
            chunk = counted(struct.pack("<IHH", owner, kind, request_id) + data, "<H")
            self.reply(snac, 0x03, tlv(1, chunk), more=index < len(answers))

    def _offline_record(self, sender, text, stored_at):
        head = struct.pack("<IH6B", int(sender), *time.gmtime(stored_at)[:5], 1, 0)
        return head + counted(text.encode(self.server.stored_text_encoding, "replace") + b"\0", "<H")

    def _directory(self, request):
        subtype = request.read("H")
        if subtype == 0x04D0:
            user = self.server.users.get(str(request.read("I")))
            return directory.full_info(user.details, user.details_encoding) if user else [(0x00C8, directory.NOT_FOUND)]
        fields = directory.parse_fields(request.rest)
        if subtype == 0x0C3A:
            self.server.detail_updates.append(fields)
            self.user.details.update(fields)
            return [(0x0C3F, directory.SUCCESS)]
        if subtype not in (0x0569, 0x0573, 0x055F):
            raise wire.Malformed(f"meta request {subtype:#x}")
        self.server.searches.append(fields)
        return directory.search_results([user for user in self.server.users.values()
                                         if directory.matches(user, fields)])


def _answers(subtype, body=b""):
    return lambda connection, snac, _: connection.reply(snac, subtype, body)


HANDLERS = {
    (0x17, 0x06): Connection.on_key_request,
    (0x17, 0x02): Connection.on_login,
    (0x01, 0x17): lambda connection, snac, body: connection.reply(snac, 0x18, body.rest),
    (0x01, 0x06): Connection.on_rate_request,
    (0x01, 0x0E): Connection.on_own_info,
    (0x01, 0x1E): Connection.on_status,
    (0x01, 0x02): Connection.on_ready,
    (0x02, 0x02): _answers(0x03, tlv(1, b"\x04\x00") + tlv(2, b"\x00\x20")),
    (0x02, 0x04): Connection.on_capabilities,
    (0x03, 0x02): _answers(0x03, tlv(1, b"\x27\x10")),
    (0x04, 0x04): _answers(0x05, struct.pack(">HIHHHI", 2, 3, 512, 999, 999, 0)),
    (0x04, 0x06): Connection.on_message,
    (0x04, 0x0B): Connection.on_client_response,
    (0x09, 0x02): _answers(0x03, tlv(1, b"\x00\xc8") + tlv(2, b"\x00\xc8")),
    (0x13, 0x02): _answers(0x03, tlv(4, b"\x27\x10" * 16)),
    (0x13, 0x04): Connection.on_list_request,
    (0x13, 0x08): Connection.on_list_edit,
    (0x13, 0x09): Connection.on_list_edit,
    (0x13, 0x0A): Connection.on_list_edit,
    (0x13, 0x18): Connection.on_authorization_request,
    (0x13, 0x1A): Connection.on_authorization_reply,
    (0x15, 0x02): Connection.on_meta,
}


class OscarServer:
    """Listens inside a `with` block, which fails at its end if a client sent anything malformed.

    `piece` is the number of bytes written at a time (0: whole frames). `overrides` replaces entries of HANDLERS.
    With `rate_limits` it announces RATE_CLASSES and holds its clients to them; given (classes, groups) such as
    UNKEEPABLE_RATES, it announces and keeps those instead.
    """

    def __init__(self, port=0, piece=0, rate_limits=False):
        self.port, self.piece = port, piece
        self.rate_limits = (RATE_CLASSES, RATE_GROUPS) if rate_limits is True else rate_limits
        self.rate_class_of = {pair: number for number, pairs in (self.rate_limits or ((), {}))[1].items()
                              for pair in pairs}
        self.greets = True
        # False: the own status is told only when asked for, which a client does before it has the list.
        self.confirms_status = True
        # What stored messages are handed back in. Servers of today say nothing of it and use "utf-8".
        self.stored_text_encoding = "cp1251"
        # Where a login sends its client, if not back here.
        self.redirect_port = None
        self.overrides = {}
        # How the server answers a client's messages, by their number from 1 among those that its user sent: with
        # UNCONFIRMED it takes the message and never confirms it, with (code, sub-error or None) it refuses it. The
        # others it takes, and confirms where they ask for it.
        self.message_answers = {}
        self.lock = threading.RLock()
        self.users = {}
        self.cookies = {}
        self.connections = []
        # (screen name, Snac) of all that clients sent, and the fields of each details update and of each search, texts
        # in their bytes.
        self.requests = collections.deque(maxlen=100_000)
        self.detail_updates, self.searches = [], []
        # (screen name, Snac) of what came too fast, and the screen names of the clients cut off for it.
        self.dropped, self.cut_off = [], []
        self.errors = []

    def add_user(self, name, password=PASSWORD, needs_authorization=False, **details):
        self.users[normal(name)] = user = User(normal(name), password, needs_authorization, details)
        return user

    def sent(self, name, family, subtype):
        """The SNACs of that kind that this user's client has sent."""
        with self.lock:
            return [snac for sender, snac in self.requests if sender == name and snac[:2] == (family, subtype)]

    def publish(self, user):
        """Tells those who list this user what has changed. A test may set `online` and `info` and call it."""
        with self.lock:
            for connection in self.connections:
                if connection.user and connection.user.session is connection and connection.user.online:
                    connection.refresh([user.name])

    def start(self):
        self.listener = socket.create_server(("127.0.0.1", self.port))
        self.port = self.listener.getsockname()[1]
        self.acceptor = threading.Thread(target=self._accept, daemon=True)
        self.acceptor.start()

    def stop(self):
        """Cuts every connection. The accounts stay, and `start` serves them again on the same port."""
        with contextlib.suppress(OSError):
            self.listener.shutdown(socket.SHUT_RDWR)
        self.acceptor.join()
        self.listener.close()
        for connection in self.connections:
            with contextlib.suppress(OSError):
                connection.socket.shutdown(socket.SHUT_RDWR)
            for thread in connection.threads:
                thread.join()
            connection.socket.close()

    def _accept(self):
        with contextlib.suppress(OSError):
            while True:
                connection = Connection(self, self.listener.accept()[0])
                with self.lock:
                    self.connections.append(connection)
                for thread in connection.threads:
                    thread.start()

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *_):
        self.stop()
        assert not self.errors, "\n".join(self.errors)


def main():
    with OscarServer(int(sys.argv[1]) if sys.argv[1:] else 0) as server, contextlib.suppress(KeyboardInterrupt):
        alice, bob = server.add_user("100001", nick="Alice"), server.add_user("100002", nick="Bob")
        for user, friend in ((alice, bob), (bob, alice)):
            user.add_contact(friend.name, user.add_group("Friends"), friend.details["nick"])
        print(f"127.0.0.1 port {server.port}: 100001 and 100002, password {PASSWORD}", flush=True)
        signal.pause()


if __name__ == "__main__":
    main()
