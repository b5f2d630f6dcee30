"""A TCP relay on loopback that can break its connections at any byte."""

import contextlib
import socket
import struct
import threading


class Relay:
    """Inside a `with` block, leads from `port` to `target`, a port that may change."""

    def __init__(self, target, records=False):
        """One that `records` keeps what passes, for `passed`."""
        self.target, self._records = target, records
        self.cut = threading.Event()
        self._to_server_bytes, self._to_client_bytes = bytearray(), bytearray()
        self._lock = threading.Lock()
        self._bytes_left, self._reset = None, False

    def cut_after(self, count, reset):
        """Ends the connection that carries the servers' count-th byte from now, and then sets `cut`."""
        with self._lock:
            self.cut.clear()
            self._bytes_left, self._reset = count, reset

    def passed(self):
        """What has passed so far to the servers and to the clients, over all connections."""
        with self._lock:
            return bytes(self._to_server_bytes), bytes(self._to_client_bytes)

    def __enter__(self):
        self._listener = socket.create_server(("127.0.0.1", 0))
        self.port = self._listener.getsockname()[1]
        self._acceptor = threading.Thread(target=self._accept, daemon=True)
        self._acceptor.start()
        return self

    def __exit__(self, *_):
        self._listener.shutdown(socket.SHUT_RDWR)
        self._acceptor.join()
        self._listener.close()

    def _accept(self):
        with contextlib.suppress(OSError):
            while True:
                threading.Thread(target=self._serve, args=self._listener.accept()[:1], daemon=True).start()

    def _serve(self, client):
        with contextlib.suppress(OSError), client, socket.create_connection(("127.0.0.1", self.target)) as server:
            for end in client, server:
                end.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            upstream = threading.Thread(target=self._to_server, args=(client, server), daemon=True)
            upstream.start()
            with contextlib.suppress(OSError):
                self._to_client(server, client)
            with contextlib.suppress(OSError):
                client.shutdown(socket.SHUT_RD)
            upstream.join()

    def _to_server(self, client, server):
        with contextlib.suppress(OSError):
            while data := client.recv(1 << 16):
                server.sendall(data)
                if self._records:
                    with self._lock:
                        self._to_server_bytes += data
        with contextlib.suppress(OSError):
            server.shutdown(socket.SHUT_WR)

    def _to_client(self, server, client):
        while data := server.recv(1 << 16):
            with self._lock:
                left = self._bytes_left
                ends = left is not None and left <= len(data)
                if left is not None:
                    self._bytes_left = None if ends else left - len(data)
            if not ends:
                client.sendall(data)
                if self._records:
                    with self._lock:
                        self._to_client_bytes += data
                continue
            self.cut.set()
            client.sendall(data[:left])
            if self._reset:
                client.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            else:
                client.shutdown(socket.SHUT_WR)
            return
