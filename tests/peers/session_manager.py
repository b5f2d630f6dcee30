"""The least of a desktop's session manager: XSMP over ICE, for one client."""

import socket
import struct

ICE, XSMP = 0, 1
BYTE_ORDER, CONNECTION_SETUP, CONNECTION_REPLY, PROTOCOL_SETUP, PROTOCOL_REPLY = 1, 2, 6, 7, 8
REGISTER, REGISTER_REPLY, SAVE_YOURSELF, SAVE_DONE, DIE, SHUTDOWN_CANCELLED, SAVE_COMPLETE = 1, 2, 3, 8, 9, 10, 18
SAVE_BOTH = 2
VENDOR_AND_RELEASE = b"\2\0sm" b"\2\0v1"


class SessionManager:
    def __init__(self, folder):
        self.address = f"local/{socket.gethostname()}:{folder}/ice"
        self._listener = socket.create_server(f"{folder}/ice", family=socket.AF_UNIX)
        self._listener.settimeout(60)

    def accept(self):
        with self._listener:
            self._client, _ = self._listener.accept()
        self._client.settimeout(60)
        self._send(ICE, BYTE_ORDER)
        self._expect(CONNECTION_SETUP)
        self._send(ICE, CONNECTION_REPLY, VENDOR_AND_RELEASE)
        self._expect(PROTOCOL_SETUP)
        self._send(ICE, PROTOCOL_REPLY, VENDOR_AND_RELEASE, data=(0, XSMP))
        self._expect(REGISTER)
        self._send(XSMP, REGISTER_REPLY, struct.pack("<I4s", 4, b"1234"))

    def save(self, shutdown):
        self._send(XSMP, SAVE_YOURSELF, struct.pack("4B4x", SAVE_BOTH, shutdown, 0, 0))
        self._expect(SAVE_DONE)

    def complete_save(self):
        self._send(XSMP, SAVE_COMPLETE)

    def cancel_shutdown(self):
        self._send(XSMP, SHUTDOWN_CANCELLED)

    def end_session(self):
        """Returns when the client has let go, which is as long as a desktop waits."""
        self._send(XSMP, DIE)
        with self._client:
            while self._client.recv(4096):
                pass

    def _send(self, major, minor, body=b"", data=(0, 0)):
        self._client.sendall(struct.pack("<4BI", major, minor, *data, len(body) // 8) + body)

    def _expect(self, wanted):
        while True:
            _, minor, length = struct.unpack("<BB2xI", self._read(8))
            self._read(length * 8)
            if minor == wanted:
                return

    def _read(self, size):
        data = b""
        while len(data) < size:
            data += (piece := self._client.recv(size - len(data)))
            assert piece, "the client has left the session"
        return data
