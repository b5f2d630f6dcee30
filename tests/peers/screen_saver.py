"""A screen saver's service on the session bus. It prints "held" and "released"."""

import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME, COOKIE = "org.freedesktop.ScreenSaver", 77


class ScreenSaver(dbus.service.Object):
    @dbus.service.method(NAME, "ss", "u")
    def Inhibit(self, _application, _reason):
        print("held", flush=True)
        return COOKIE

    @dbus.service.method(NAME, "u")
    def UnInhibit(self, cookie):
        print("released" if cookie == COOKIE else "wrong cookie", flush=True)


if __name__ == "__main__":
    bus = dbus.SessionBus(mainloop=dbus.mainloop.glib.DBusGMainLoop())
    service = ScreenSaver(dbus.service.BusName(NAME, bus), "/org/freedesktop/ScreenSaver")
    GLib.MainLoop().run()
