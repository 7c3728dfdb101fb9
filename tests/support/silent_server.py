#!/usr/bin/env python3
"""A server on a unix socket that never answers what its clients ask, as a hung one:
"mute" accepts every connection and never writes; "login" lets a D-Bus client log in (the
SASL exchange) and then answers nothing; "full" accepts no connection, its queue filled by one
of its own, so that a client's connect waits. Prints "ready" once clients may connect.
    silent_server.py SOCKET mute|login|full
"""
import socket
import sys
import threading

path, mode = sys.argv[1:]
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(path)


def log_in(client):
    """Answers the client's login as a bus does, then reads and drops what it sends."""
    pending = b""
    begun = False
    while True:
        data = client.recv(4096)
        if not data:
            return
        if begun:
            continue
        pending += data.lstrip(b"\0")
        while b"\r\n" in pending:
            line, pending = pending.split(b"\r\n", 1)
            if line.startswith(b"AUTH"):
                client.sendall(b"OK " + b"0" * 32 + b"\r\n")
            elif line.startswith(b"NEGOTIATE_UNIX_FD"):
                client.sendall(b"AGREE_UNIX_FD\r\n")
            elif line.startswith(b"BEGIN"):
                begun = True
                break


if mode == "full":
    server.listen(0)
    filler = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    filler.connect(path)
    print("ready", flush=True)
    threading.Event().wait()
server.listen(16)
print("ready", flush=True)
held = []
while True:
    connection, _ = server.accept()
    held.append(connection)
    if mode == "login":
        threading.Thread(target=log_in, args=(connection,), daemon=True).start()
