"""The test server's user directory: stored details and the three searches. All of it is little-endian."""

import datetime
import struct

from oscar_wire import Malformed, Reader, counted

SUCCESS, NOT_FOUND = b"\x0a", b"\x32"

TEXTS = {
    0x0154: "nick", 0x0140: "first", 0x014A: "last", 0x015E: "email", 0x0190: "city", 0x019A: "state",
    0x0262: "address", 0x0276: "phone", 0x0280: "fax", 0x028A: "cell", 0x029E: "work_city", 0x02A8: "work_state",
    0x0294: "work_address", 0x02C6: "work_phone", 0x02D0: "work_fax", 0x01AE: "company", 0x01B8: "department",
    0x01C2: "position", 0x02DA: "work_page", 0x0213: "homepage", 0x0320: "origin_city", 0x032A: "origin_state",
    0x0258: "about",
}
CODES = {0x01A4: "country", 0x02B2: "work_country", 0x01CC: "occupation", 0x017C: "gender", 0x033E: "marital",
         0x0334: "origin_country"}
ZIPS = {0x026C: "zip", 0x02BC: "work_zip"}
BIRTHDAY, LANGUAGE, INTEREST, AGE_RANGE, ONLINE_ONLY, NUMBER = 0x023A, 0x0186, 0x01EA, 0x0168, 0x0230, 0x0136


def text(value, encoding="cp1251"):
    """A text that was set up in that encoding, or one as a client sent it: the bytes, which are kept as they came."""
    data = value if isinstance(value, bytes) else value.encode(encoding)
    return counted(data + b"\0" if data else b"", "<H")


def read_text(reader):
    """The bytes of a text, whose length counts them and the zero after them."""
    data = reader.counted()
    if data and not data.endswith(b"\0"):
        raise Malformed(f"the length of the text {data!r} does not end at its zero")
    return data[:-1]


def sent(fields, encoding="cp1251"):
    """The fields as a client that writes its texts in that encoding sends them."""
    def encode(name, value):
        if name == "interests":
            return [(kind, words.encode(encoding)) for kind, words in value]
        return value.encode(encoding) if name in TEXTS.values() else value

    return {name: encode(name, value) for name, value in fields.items()}


def parse_fields(data):
    """The fields of an update or a search by their names, with texts in the bytes that came; languages and interests
    are lists."""
    fields = {}
    for kind, value in Reader(data, "<").tlv_list():
        reader = Reader(value, "<")
        if kind in TEXTS:
            fields[TEXTS[kind]] = read_text(reader)
        elif kind in CODES:
            fields[CODES[kind]] = int.from_bytes(value, "little")
        elif kind in ZIPS:
            # Kept as the number alone, as servers of today keep it: "01234" comes back as "1234", and 0 as "0".
            if len(value) != 4:
                raise Malformed(f"the zip {value!r} is not a 32-bit number")
            fields[ZIPS[kind]] = str(reader.read("I"))
        elif kind == LANGUAGE:
            fields.setdefault("languages", []).append(reader.read("H"))
        elif kind == INTEREST:
            fields.setdefault("interests", []).append((reader.read("H"), read_text(reader)))
        else:
            name, layout = {BIRTHDAY: ("birthday", "HHH"), AGE_RANGE: ("ages", "HH"), NUMBER: ("number", "I"),
                            ONLINE_ONLY: ("online", "B")}[kind]
            fields[name] = reader.read(layout)
    return fields


def age(details):
    year = details.get("birthday", (0,))[0]
    return datetime.date.today().year - year if year else 0


def full_info(details, encoding="cp1251"):
    """The series of (subtype, body) that answers a request for a user's details, with texts in that encoding."""

    def texts(names):
        return b"".join(text(details.get(name, ""), encoding) for name in names.split())

    def code(name, layout="<H"):
        return struct.pack(layout, details.get(name, 0))

    languages = bytes(details.get("languages", [])[:3]).ljust(3, b"\0")
    interests = [struct.pack("<H", kind) + text(words, encoding) for kind, words in details.get("interests", [])]
    return [(subtype, SUCCESS + body) for subtype, body in [
        (0x00C8, texts("nick first last email city state phone fax address cell zip") + code("country") + bytes(5)),
        # This one ends before the localization texts, as servers have it.
        (0x00DC, struct.pack("<H", age(details)) + code("gender", "B") + texts("homepage")
         + struct.pack("<HBB", *details.get("birthday", (0, 0, 0))) + languages + bytes(2)
         + texts("origin_city origin_state") + code("origin_country") + code("marital", "B")),
        (0x00EB, b"\0"),
        (0x010E, bytes(3)),
        (0x00D2, texts("work_city work_state work_phone work_fax work_address work_zip") + code("work_country")
         + texts("company department position") + code("occupation") + texts("work_page")),
        (0x00E6, texts("about")),
        (0x00F0, bytes([len(interests)]) + b"".join(interests)),
        (0x00FA, bytes(2)),
    ]]


def matches(user, criteria):
    # What a client asks for is compared with the user's texts as kept, so a name asked for in code page 1251 finds
    # none that is kept in UTF-8. Case does not count, as code page 1251 has it.
    def asked(data):
        return data.decode("cp1251", "replace").lower()

    def kept(text):
        return asked(text if isinstance(text, bytes) else text.encode(user.details_encoding))

    def fits(name, wanted):
        stored = user.details.get(name)
        if name == "number":
            return user.name == str(wanted)
        if name == "online":
            return user.online or not wanted
        if name == "ages":
            return wanted[0] <= age(user.details) <= wanted[1]
        if name == "languages":
            return wanted[0] in (stored or [])
        if name == "interests":
            return any(kind == wanted[0][0] and asked(wanted[0][1]) in kept(words) for kind, words in stored or [])
        return asked(wanted) == kept(stored or "") if isinstance(wanted, bytes) else wanted == stored

    return user.name.isdigit() and all(fits(name, wanted) for name, wanted in criteria.items())


def search_results(users):
    """The series of (subtype, body) that lists these users, each with texts as kept."""

    def found(user):
        details, encoding = user.details, user.details_encoding
        return SUCCESS + counted(
            struct.pack("<I", int(user.name))
            + b"".join(text(details.get(name, ""), encoding) for name in ("nick", "first", "last", "email"))
            + struct.pack("<BHBH", not user.needs_authorization, user.online, details.get("gender", 0), age(details)),
            "<H")

    last = found(users[-1]) + bytes(4) if users else NOT_FOUND
    return [(0x01A4, found(user)) for user in users[:-1]] + [(0x01AE, last)]
