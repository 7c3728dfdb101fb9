#!/usr/bin/env python3
"""A stand-in for AT-SPI's bus launcher on the session bus: org.a11y.Bus, whose object
/org/a11y/bus answers the property ScreenReaderEnabled of org.a11y.Status with the value given.
Prints "ready" once it owns its name.
    a11y_bus.py true|false
"""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

enabled = sys.argv[1] == "true"
dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()


class Status(dbus.service.Object):
    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if (interface, name) != ("org.a11y.Status", "ScreenReaderEnabled"):
            raise dbus.exceptions.DBusException(
                f"no property {interface}.{name}",
                name="org.freedesktop.DBus.Error.UnknownProperty")
        return dbus.Boolean(enabled)


name = dbus.service.BusName("org.a11y.Bus", bus)
status = Status(bus, "/org/a11y/bus")
print("ready", flush=True)
GLib.MainLoop().run()
