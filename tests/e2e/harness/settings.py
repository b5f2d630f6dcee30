"""Reads and writes settings.ryv, with no code of the program's."""

import hashlib
import struct

PROGRAM = "{00000000-0000-0000-0000-000000000000}"
OPTIONS = "{5CA0CBC1-999A-4EA2-8B44-F8F67D7F8EBE}"
NETWORK = "{250BA6FC-BD6B-4959-9199-9A9339ECC018}"
PROTOCOLS = "{3BAE2E79-C55B-41B8-851D-0CB7DFF053B6}"
CONTACT_LISTS = "{D42F2173-F868-469C-9F2F-B283F799F1CE}"

TUK = "{BB11FAAD-81A3-4CD4-913B-39DDA89CF340}"
XMPP = "{AB4D1737-3B4D-4DA7-8B82-60C8DDF8D8EB}"

u8, u16, u32 = (struct.Struct(layout).pack for layout in ("<B", "<H", "<I"))


def fields(pairs):
    """Packs a dict or a list of pairs. Values are bytes or texts."""
    packed = []
    for name, value in pairs.items() if isinstance(pairs, dict) else pairs:
        value = value.encode() if isinstance(value, str) else value
        packed += [u8(len(name.encode())), name.encode(), u32(len(value)), value]
    return b"".join(packed)


def parse_fields(data):
    """The list of (name, bytes); the data must end with a whole record."""
    pairs, at = [], 0
    while at < len(data):
        name, at = data[at + 1:at + 1 + data[at]], at + 5 + data[at]
        size, = struct.unpack_from("<I", data, at - 4)
        assert at + size <= len(data), f"{name} is cut short"
        pairs.append((name.decode(), data[at:at + size]))
        at += size
    return pairs


def tuk_account(name, password, port):
    return TUK, {"Account name": name, "Account password": hashlib.md5(password[:8].encode()).digest(),
                 "Server name": "127.0.0.1", "Server port": u16(port), "Move servers": u8(0)}


def xmpp_account(user, password, port, ssl=False):
    return XMPP, {"Account name": user, "Account password": password, "Account server": "localhost",
                  "Account port": u32(port), "SSL": u8(ssl),
                  "Manual connection server": "localhost", "Manual connection port": u32(port)}


class Settings:
    """`sections` maps a GUID's text to a dict of values; `options` is the main window's."""

    def __init__(self, *accounts, **options):
        """Takes (kind, values) pairs, and options such as CLOnlyOnline=u8(0)."""
        self.sections = {OPTIONS: options}
        if accounts:
            self.sections[PROTOCOLS] = {"Accounts data": fields([(kind, fields(values)) for kind, values in accounts])}

    @classmethod
    def parse(cls, data):
        settings = cls()
        settings.sections.update({name: dict(parse_fields(body)) for name, body in parse_fields(data)})
        return settings

    def pack(self):
        return fields({name: fields(values) for name, values in self.sections.items()})

    @property
    def options(self):
        return self.sections[OPTIONS]

    @property
    def accounts(self):
        stored = self.sections.get(PROTOCOLS, {}).get("Accounts data", b"")
        return [(kind, dict(parse_fields(values))) for kind, values in parse_fields(stored)]

    def with_contacts(self, account_key, groups):
        """Stores {group: {name: alias}} as the list of the account whose kind and name make up that key."""

        def item(name, alias):
            return fields({"Account name": name, "CL Alias": alias})

        def group(name, members):
            return fields([("Group settings", item(name, name))] + [("Contact", item(*m)) for m in members.items()])

        section = self.sections.setdefault(CONTACT_LISTS, {"CL data": b""})
        section["CL data"] += fields({account_key: fields([("Group", group(*entry)) for entry in groups.items()])})
        return self
