"""One server for the network service's tests: an echo, or a real proxy. Prints its port; ends with standard input.

    network_peer.py FOLDER echo
    network_peer.py FOLDER tls-echo|tls-burst SUBJECT_ALT_NAME    its authority is written to FOLDER/ca.crt
    network_peer.py FOLDER tinyproxy|microsocks|dante [LOGIN PASSWORD]
"""

import contextlib
import getpass
import socket
import ssl
import subprocess
import sys
import threading
import time
from pathlib import Path

from loopback import free_port

BURST = bytes(i % 251 for i in range(64 * 1024))


def echo(connection):
    while data := connection.recv(65536):
        connection.sendall(data)


def burst(connection):
    connection.sendall(BURST)
    connection.recv(1)


def issue_certificate(folder, alt_name):
    def request(name, *more):
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                        "-days", "2", "-subj", f"/CN=Test {name}", "-out", f"{name}.crt", "-keyout", f"{name}.key",
                        *more], cwd=folder, check=True, capture_output=True)

    request("ca")
    request("server", "-CA", "ca.crt", "-CAkey", "ca.key", "-addext", f"subjectAltName={alt_name}",
            "-addext", "basicConstraints=CA:FALSE")
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(folder / "server.crt", folder / "server.key")
    return context


@contextlib.contextmanager
def server(talk, tls=None):
    def attend(connection):
        with contextlib.suppress(OSError), tls.wrap_socket(connection, server_side=True) if tls else connection as peer:
            talk(peer)

    def accept():
        while True:
            threading.Thread(target=attend, args=(listener.accept()[0],), daemon=True).start()

    listener = socket.create_server(("127.0.0.1", 0))
    threading.Thread(target=accept, daemon=True).start()
    yield listener.getsockname()[1]


def tinyproxy(folder, port, credentials):
    config = folder / "tinyproxy.conf"
    config.write_text(f"Port {port}\nListen 127.0.0.1\nTimeout 600\n"
                      + (f"BasicAuth {' '.join(credentials)}\n" if credentials else ""))
    return ["tinyproxy", "-d", "-c", config]


def microsocks(folder, port, credentials):
    login = ["-u", credentials[0], "-P", credentials[1]] if credentials else []
    return ["microsocks", "-i", "127.0.0.1", "-p", str(port), *login]


def dante(folder, port, credentials):
    config = folder / "danted.conf"
    config.write_text(f"""logoutput: stderr
internal: 127.0.0.1 port = {port}
external: 127.0.0.1
user.privileged: {getpass.getuser()}
user.unprivileged: {getpass.getuser()}
clientmethod: none
socksmethod: none
client pass {{ from: 127.0.0.0/8 to: 0/0 }}
socks pass {{ from: 127.0.0.0/8 to: 127.0.0.0/8 proxyprotocol: socks_v4 }}
""")
    return ["/usr/sbin/danted", "-f", config, "-p", folder / "danted.pid"]


def listens(process, port):
    while process.poll() is None:
        with contextlib.suppress(OSError), socket.create_connection(("127.0.0.1", port)):
            return True
        time.sleep(0.01)
    return False


@contextlib.contextmanager
def proxy(command, folder, credentials):
    log = folder / f"{command.__name__}.log"
    # Another test may take the port before the proxy binds it.
    for _ in range(3):
        port = free_port()
        with log.open("w") as output, subprocess.Popen(command(folder, port, credentials), stdin=subprocess.DEVNULL,
                                                       stdout=output, stderr=output) as process:
            try:
                if listens(process, port):
                    yield port
                    return
            finally:
                # Dante has children, which it ends only when it is asked.
                process.terminate() if command is dante else process.kill()
    sys.exit(log.read_text())


def start(folder, kind, *arguments):
    if kind == "echo":
        return server(echo)
    if kind in ("tls-echo", "tls-burst"):
        return server(echo if kind == "tls-echo" else burst, issue_certificate(folder, *arguments))
    return proxy({"tinyproxy": tinyproxy, "microsocks": microsocks, "dante": dante}[kind], folder, arguments)


if __name__ == "__main__":
    with start(Path(sys.argv[1]), *sys.argv[2:]) as listening:
        print(listening, flush=True)
        sys.stdin.read()
