"""The four notices that a Tuk message can get, as they read on the smallest screen, in the chat and in the history
window: a row ends inside a word only where the word is wider than a row."""

import pytest

from harness import Settings, tuk_account, u8, wait_until
from harness.history import NOTICE, read_history
from harness.tuk import befriend, press_button
from oscar_server import PASSWORD, UNCONFIRMED, OscarServer

REFUSED_FOR_PRIVACY = (0x0010, None)
# The height of the title strip and of the soft-key bar.
BAR = 26

WORDS = {
    "English": {"online": "Online", "messages": "Messages", "minimize": "Minimize", "history": "Message history",
                "notices": ["The message was not delivered", "Only the beginning of the message was delivered",
                            "The message may not have been delivered",
                            "Only the beginning of the message is sure to have been delivered"]},
    "Russian": {"online": "В сети", "messages": "Сообщения", "minimize": "Свернуть", "history": "История сообщений",
                "notices": ["Сообщение не доставлено", "Доставлено только начало сообщения",
                            "Сообщение, возможно, не доставлено", "Наверняка доставлено только начало сообщения"]},
}


def two_pieces(word):
    """A text that the account sends in two pieces."""
    text = ""
    while len(text) < 2500:
        text += f"{word}{len(text)} "
    return text


def rows(screen, bottom):
    """The rows of text that the log shows whole above `bottom`, each as (whether an entry begins there, the texts of
    its runs). A run that stands left of the one before it, or below it, begins a row."""
    icons = [item for item in screen.of_kind("picture") if item.x < 20]
    found, last = [], None
    for item in screen.of_kind("text"):
        if item.y < BAR or item.y + item.height > bottom:
            continue
        if not last or item.x <= last.x or item.y >= last.y + last.height:
            found.append((any(icon.beside(item) for icon in icons), []))
        found[-1][1].append(item.text)
        last = item
    return found


def assert_rows_end_at_words(found):
    """Where a row of an entry goes on in the next, it ends after a blank, or holds nothing but part of one word."""
    for (_, runs), (icon, following) in zip(found, found[1:]):
        if icon or runs[-1] == " :":
            continue
        joined = "".join(runs)
        inside_word = not joined[-1].isspace() and not following[0][0].isspace()
        assert not inside_word or not any(c.isspace() for c in joined.strip()), (joined, following, found)


def packed(text):
    return "".join(text.split())


def chat_bottom(screen):
    return screen.of_kind("edit")[0].y


def history_bottom(screen):
    return screen.height - BAR


def shows(screen, bottom, text):
    return packed(text) in packed("".join("".join(runs) for _, runs in rows(screen, bottom(screen))))


def show_each_notice(ryv, notices, bottom, wheel_at, shots):
    """From the end of the log up, brings each notice into view whole, checks how the log's rows end, and takes a
    picture."""
    shots.mkdir()
    for number, notice in reversed(list(enumerate(notices, 1))):
        def in_view(screen):
            if shows(screen, bottom, notice):
                return rows(screen, bottom(screen))
            ryv.wheel(wheel_at, -1)
            return None

        assert_rows_end_at_words(ryv.until(in_view, f"notice {number} in view"))
        ryv.screenshot(shots / f"{number}.png")


def send(ryv, *texts):
    for text in texts:
        ryv.type(text)
        ryv.key("Return")


@pytest.mark.parametrize("language", WORDS)
def test_notices_break_at_words_in_the_chat_and_in_the_history_window(ryv, language, tmp_path):
    words = WORDS[language]
    kinds = words["notices"]
    with OscarServer() as server:
        me, friend = server.add_user("100001"), server.add_user("100002")
        befriend(me, (friend, "Ann"))
        # By the number of the piece: the first message is refused, and the second's second piece; the third is never
        # confirmed, nor the fourth's second piece.
        server.message_answers.update({1: REFUSED_FOR_PRIVACY, 3: REFUSED_FOR_PRIVACY, 4: UNCONFIRMED, 6: UNCONFIRMED})
        ryv.start(Settings(tuk_account(me.name, PASSWORD, server.port), CLColumns=u8(1), Lang=language),
                  RYV_SCREEN="240x320")
        press_button(ryv, "tuk_status_offline")
        ryv.tap(words["online"])
        wait_until(lambda: me.online, "the login")
        ryv.double_tap("Ann")
        ryv.wait_for(words["messages"])

        send(ryv, "Hello Ann", two_pieces("слово"))
        ryv.until(lambda screen: shows(screen, chat_bottom, kinds[1]), "the refusals")
        send(ryv, "Ты тут?", two_pieces("word"))
        wait_until(lambda: len(server.sent(me.name, 0x04, 0x06)) == 6, "every piece")
        server.stop()
    ryv.until(lambda screen: shows(screen, chat_bottom, kinds[2]) and shows(screen, chat_bottom, kinds[3]),
              "the notices of the lost connection")

    notices = [line[1] + line[2] for line in read_history(ryv.folder / "History" / "Tuk_100001_100002.rhf")
               if line[0] == NOTICE]
    assert [notice.split(":")[0] for notice in notices] == kinds, notices
    show_each_notice(ryv, notices, chat_bottom, (120, 100), tmp_path / "chat")
    ryv.tap(words["minimize"])
    ryv.hold("Ann")
    ryv.tap(words["history"])
    show_each_notice(ryv, notices, history_bottom, (120, 160), tmp_path / "history")
