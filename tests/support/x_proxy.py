#!/usr/bin/env python3
"""An X server's stand-in that lies: it passes each client's connection through to the real
server on a unix socket of its own, but drops every MIT-SHM completion event the server sends,
as a server that never tells when it has copied a shared image. Clients in the machine's own
byte order (Xlib's) alone. Prints "ready" once clients may connect.
    x_proxy.py SERVER_SOCKET PROXY_SOCKET
"""
import socket
import struct
import sys
import threading

server_path, proxy_path = sys.argv[1:]


def read_exactly(connection, size):
    data = b""
    while len(data) < size:
        chunk = connection.recv(size - len(data))
        if not chunk:
            raise EOFError
        data += chunk
    return data


def connect_to_server():
    """A new connection to the real server."""
    connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    connection.connect(server_path)
    return connection


def set_up(connection):
    """Sends a set-up request with no authorisation; returns the whole reply."""
    connection.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
    header = read_exactly(connection, 8)
    return header + read_exactly(connection, 4 * struct.unpack_from("<H", header, 6)[0])


def completion_event():
    """The event code of MIT-SHM's completion on the server: its first event."""
    connection = connect_to_server()
    set_up(connection)
    name = b"MIT-SHM"
    padded = name + b"\0" * (-len(name) % 4)
    connection.sendall(struct.pack("<BxHHxx", 98, 2 + len(padded) // 4, len(name)) + padded)
    reply = read_exactly(connection, 32)
    connection.close()
    if reply[0] != 1 or not reply[8]:
        sys.exit("the server has no MIT-SHM")
    return reply[10]


def client_to_server(client, server):
    try:
        while True:
            data = client.recv(65536)
            if not data:
                break
            server.sendall(data)
    except OSError:
        pass
    server.close()
    client.close()


def server_to_client(server, client, dropped):
    """Passes the set-up reply, then each error, reply and event but the completions."""
    try:
        header = read_exactly(server, 8)
        client.sendall(header + read_exactly(server, 4 * struct.unpack_from("<H", header, 6)[0]))
        while True:
            unit = read_exactly(server, 32)
            kind = unit[0] & 0x7F
            if kind == 1 or kind == 35:  # a reply, or a generic event: longer
                unit += read_exactly(server, 4 * struct.unpack_from("<I", unit, 4)[0])
            if kind != dropped:
                client.sendall(unit)
    except (EOFError, OSError):
        pass
    server.close()
    client.close()


def pass_through(client, dropped):
    server = connect_to_server()
    threading.Thread(target=client_to_server, args=(client, server), daemon=True).start()
    server_to_client(server, client, dropped)


dropped = completion_event()
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(proxy_path)
listener.listen(16)
print("ready", flush=True)
while True:
    client, _ = listener.accept()
    threading.Thread(target=pass_through, args=(client, dropped), daemon=True).start()
