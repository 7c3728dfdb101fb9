#!/usr/bin/env python3
"""A session bus in front of the real one that serves its first SERVED clients (the game's
probe of the bus and SDL's connection, made as the window opens) and stalls every later one: it
accepts them and never writes, as a bus that stops answering does. Prints "ready" once it
listens.
    stalling_bus.py SOCKET REAL_SOCKET SERVED
"""
import socket
import sys
import threading

path, real_path, served = sys.argv[1], sys.argv[2], int(sys.argv[3])
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(path)
listener.listen(16)
print("ready", flush=True)
stalled = []


def pump(source, sink):
    try:
        while data := source.recv(65536):
            sink.sendall(data)
    except OSError:
        pass
    finally:
        sink.close()


for _ in range(served):
    client, _ = listener.accept()
    real = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    real.connect(real_path)
    threading.Thread(target=pump, args=(client, real), daemon=True).start()
    threading.Thread(target=pump, args=(real, client), daemon=True).start()
while True:
    later, _ = listener.accept()
    stalled.append(later)
