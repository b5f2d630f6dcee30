"""What every peer on loopback needs: a port and a certificate."""

import socket
import subprocess


def free_port():
    with socket.create_server(("127.0.0.1", 0)) as probe:
        return probe.getsockname()[1]


def make_certificate(folder, host):
    """Writes a self-signed certificate for `host` into `folder`; returns its path and that of its key."""
    certificate, key = folder / f"{host}.crt", folder / f"{host}.key"
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                    "-days", "2", "-subj", f"/CN={host}", "-addext", f"subjectAltName=DNS:{host}",
                    "-out", certificate, "-keyout", key], check=True, capture_output=True)
    return certificate, key
