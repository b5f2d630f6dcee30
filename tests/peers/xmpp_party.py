"""The other party of an XMPP conversation: a slixmpp client on its own thread, with calls that wait.

By hand: `python3 xmpp_party.py PORT bob alice` logs bob in, prints what arrives and sends typed lines to alice.
"""

import asyncio
import logging
import sys
import threading
from xml.etree import ElementTree

import slixmpp
from slixmpp.xmlstream.handler import Callback
from slixmpp.xmlstream.matcher import MatchXPath

from prosody import DOMAIN, PASSWORD, jid

TIMEOUT = 30

logging.getLogger("slixmpp").setLevel(logging.ERROR)


class XmppParty:
    """Is logged in inside a `with` block. It answers no subscription request by itself."""

    def __init__(self, port, user, resource="peer", password=PASSWORD, available=True):
        self.jid = f"{jid(user)}/{resource}"
        self._port, self._password, self._available = port, password, available
        self._loop = asyncio.new_event_loop()
        self._thread = threading.Thread(target=self._loop.run_forever, daemon=True)
        self._arrived = threading.Condition()
        self._inbox = []
        self._client = None

    def __enter__(self):
        self._thread.start()
        self._run(self._log_in())
        return self

    def __exit__(self, *_):
        self._run(self._log_out())
        self._loop.call_soon_threadsafe(self._loop.stop)
        self._thread.join()
        self._loop.close()

    def send_message(self, user, text):
        self._do(lambda: self._client.send_message(jid(user), text, mtype="chat"))

    def send_presence(self, to=None, show=None, type=None):
        self._do(lambda: self._client.send_presence(pto=to and jid(to), pshow=show, ptype=type))

    def send_raw(self, xml):
        self._do(lambda: self._client.send_raw(xml))

    def next_message(self, timeout=TIMEOUT):
        """The text of the oldest message not yet taken."""
        return self.take(lambda stanza: stanza.name == "message" and stanza["body"], timeout)["body"]

    def next_presence(self, user, type):
        """The oldest presence of `user` not yet taken. `type` is its type, its show value or "available"."""
        return self.take(lambda stanza: stanza.name == "presence" and stanza["from"].bare == jid(user)
                         and stanza["type"] == type)

    def take(self, wanted, timeout=TIMEOUT):
        """Waits for a message or presence that `wanted` accepts, and takes it out of the inbox."""
        with self._arrived:
            found = self._arrived.wait_for(lambda: [i for i, s in enumerate(self._inbox) if wanted(s)], timeout)
            if not found:
                raise TimeoutError(f"{self.jid} still waits; it has {[str(s) for s in self._inbox]}")
            return self._inbox.pop(found[0])

    def take_all(self):
        """Empties the inbox without waiting."""
        with self._arrived:
            taken, self._inbox = self._inbox, []
        return taken

    def roster(self):
        """What the server holds now, as {address: (name, groups, subscription)}."""
        query = self._ask("get", None, "<query xmlns='jabber:iq:roster'/>")[0]
        return {item.get("jid"): (item.get("name"), [group.text for group in item], item.get("subscription"))
                for item in query}

    def vcard(self, user):
        """The vCard element of `user`; its children are in the namespace vcard-temp."""
        return self._ask("get", jid(user), "<vCard xmlns='vcard-temp'/>")[0]

    def publish_vcard(self, fields):
        self._ask("set", None, f"<vCard xmlns='vcard-temp'>{fields}</vCard>")

    def sync(self):
        """Returns when the server has handled all that was sent before."""
        self._ask("get", DOMAIN, "<ping xmlns='urn:xmpp:ping'/>")

    async def _log_in(self):
        client = self._client = slixmpp.ClientXMPP(self.jid, self._password)
        client.auto_authorize, client.auto_subscribe = None, False
        client.use_aiodns = False
        for name in ("message", "presence"):
            client.register_handler(Callback(name, MatchXPath(f"{{jabber:client}}{name}"), self._keep))
        client.connect(("127.0.0.1", self._port), force_starttls=False, disable_starttls=True)
        await client.wait_until("session_start", TIMEOUT)
        if self._available:
            client.send_presence()
        await client.get_roster()

    async def _log_out(self):
        await self._client.disconnect(wait=1)
        tasks = asyncio.all_tasks() - {asyncio.current_task()}
        for task in tasks:
            task.cancel()
        await asyncio.gather(*tasks, return_exceptions=True)

    def _keep(self, stanza):
        with self._arrived:
            self._inbox.append(stanza)
            self._arrived.notify_all()

    def _ask(self, type, to, child):
        async def ask():
            iq = self._client.make_iq(itype=type, ito=to, id=self._client.new_id())
            iq.append(ElementTree.fromstring(child))
            return (await iq.send(timeout=TIMEOUT)).xml
        return self._run(ask())

    def _do(self, send):
        async def run():
            send()
            await self._client.waiting_queue.join()
        self._run(run())

    def _run(self, coroutine):
        return asyncio.run_coroutine_threadsafe(coroutine, self._loop).result(2 * TIMEOUT)


if __name__ == "__main__":
    with XmppParty(int(sys.argv[1]), sys.argv[2]) as party:
        def show():
            while True:
                print(party.take(lambda _: True, timeout=None), flush=True)

        threading.Thread(target=show, daemon=True).start()
        for line in sys.stdin:
            party.send_message(sys.argv[3], line.rstrip("\n"))
