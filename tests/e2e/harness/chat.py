"""Steps that the tests of the message window share."""

from .history import pack_history

LONG_AGO = 1_000_000_000


def open_chat(ryv, alias):
    ryv.double_tap(alias)
    ryv.wait_for("Messages")


def chat_input(ryv):
    return ryv.screen().of_kind("edit")[0]


def log_items(screen):
    """The texts that are drawn in a chat's log."""
    title, edit = screen.find("Messages"), screen.of_kind("edit")[0]
    return [item for item in screen.of_kind("text") if title.center[1] < item.y < edit.y]


def log_text(screen):
    """The log's texts in one line, wherever they wrap."""
    return " ".join(item.text.strip() for item in log_items(screen))


def wait_for_log(ryv, *texts):
    """Waits until the log shows exactly these names and texts."""
    ryv.until(lambda screen: tuple(i.text.strip() for i in log_items(screen) if i.text != " :") == texts, texts)


def history_of(ryv, user):
    """The file of one of alice's contacts."""
    return ryv.folder / "History" / f"Jabber_alice@localhost_{user}@localhost.rhf"


def store_history(ryv, user, messages):
    """Takes (direction, text) pairs."""
    path = history_of(ryv, user)
    path.parent.mkdir(exist_ok=True)
    path.write_bytes(pack_history(f"{user}@localhost", user.title(), [(way, LONG_AGO, text) for way, text in messages]))
    return path
