#!/usr/bin/env python3
"""A stand-in for AT-SPI's bus launcher on the session bus: org.a11y.Bus, whose object
/org/a11y/bus answers the property ScreenReaderEnabled of org.a11y.Status with the value given,
or with the word in FILE as it reads at each question (a screen reader started or stopped).
Prints "ready" once it owns its name.
    a11y_bus.py true|false|FILE
"""
import os
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

answer = sys.argv[1]


def enabled():
    if os.path.isfile(answer):
        with open(answer, encoding="utf-8") as f:
            return f.read().strip() == "true"
    return answer == "true"


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()


class Status(dbus.service.Object):
    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if (interface, name) != ("org.a11y.Status", "ScreenReaderEnabled"):
            raise dbus.exceptions.DBusException(
                f"no property {interface}.{name}",
                name="org.freedesktop.DBus.Error.UnknownProperty")
        return dbus.Boolean(enabled())


name = dbus.service.BusName("org.a11y.Bus", bus)
status = Status(bus, "/org/a11y/bus")
print("ready", flush=True)
GLib.MainLoop().run()
