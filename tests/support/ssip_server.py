#!/usr/bin/env python3
"""A stand-in for speech-dispatcher: answers its protocol, SSIP, on a unix socket and writes
each command it receives to a log, one a line, and each text it is given to say as a line
"TEXT <text>" (the text's lines joined by spaces); "mute", it answers nothing, as a server that
hangs; "flood-lines" and "flood-line" answer the first text with continued lines ("225-...")
that never end, or with one line that never ends, until the client goes.
    ssip_server.py SOCKET LOG answers|mute|flood-lines|flood-line
"""
import socketserver
import sys
import threading

socket_path, log_path, answers = sys.argv[1:]
mute = answers == "mute"
flood = answers.startswith("flood")
log = open(log_path, "w", encoding="utf-8")
log_lock = threading.Lock()
message_ids = iter(range(1, 1 << 31))

# The replies to the commands that a client sends before and between its texts.
REPLIES = {
    "SET": "208 OK SET",
    "CANCEL": "210 OK CANCELED",
    "STOP": "210 OK STOPPED",
    "SPEAK": "230 OK RECEIVING DATA",
    "QUIT": "231 HAPPY HACKING",
}


def write(line):
    with log_lock:
        log.write(line + "\n")
        log.flush()


class Client(socketserver.StreamRequestHandler):
    def reply(self, *lines):
        self.wfile.write("".join(line + "\r\n" for line in lines).encode())

    def handle(self):
        for raw in self.rfile:
            command = raw.decode("utf-8", "replace").rstrip("\r\n")
            write(command)
            if mute:
                continue
            word = command.split(" ", 1)[0].upper()
            self.reply(REPLIES.get(word, "300 ERR UNKNOWN COMMAND"))
            if word == "SPEAK":
                self.text()
            elif word == "QUIT":
                return

    # The text's lines up to the lone dot, with the client's doubled leading dots made single.
    def text(self):
        lines = []
        for raw in self.rfile:
            line = raw.decode("utf-8", "replace").rstrip("\r\n")
            if line == ".":
                break
            lines.append(line[1:] if line.startswith("..") else line)
        write("TEXT " + " ".join(line for line in lines if line))
        if flood:
            self.flood()
        self.reply(f"225-{next(message_ids)}", "225 OK MESSAGE QUEUED")

    def flood(self):
        chunk = ("225-flood\r\n" * 1000 if answers == "flood-lines" else "x" * 10000).encode()
        try:
            while True:
                self.wfile.write(chunk)
        except OSError:
            write("FLOOD ENDED")
            raise


class Server(socketserver.ThreadingMixIn, socketserver.UnixStreamServer):
    daemon_threads = True


with Server(socket_path, Client) as server:
    server.serve_forever()
