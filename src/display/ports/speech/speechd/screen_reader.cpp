/*
 * Reads one boolean property over the session bus, where each step that fails makes the answer
 * false. Every call opens its own connection, registers, sends a single Get and unpacks the reply,
 * keeping nothing for the next call. The small owners free what was made on each early return, in
 * reverse order: messages, then connection, then error.
 */
#include "display/ports/speech/speechd/screen_reader.h"

#include "display/ports/speech/speechd/session_bus.h"

#include <dbus/dbus.h>

#include <memory>
#include <string>

namespace {

struct ErrorFreed {
    DBusError error;
    ErrorFreed() { dbus_error_init(&error); }
    ~ErrorFreed() { dbus_error_free(&error); }
    ErrorFreed(const ErrorFreed&) = delete;
    ErrorFreed& operator=(const ErrorFreed&) = delete;
};

// libdbus wants a private connection closed before its last reference goes, so unref alone is not
// enough.
struct Closer {
    void operator()(DBusConnection* bus) const {
        dbus_connection_close(bus);
        dbus_connection_unref(bus);
    }
};

struct Unref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};

// The boolean in the variant that Properties.Get answers.
bool enabledIn(DBusMessage* reply) {
    DBusMessageIter answer;
    DBusMessageIter variant;
    if (!dbus_message_iter_init(reply, &answer) ||
        dbus_message_iter_get_arg_type(&answer) != DBUS_TYPE_VARIANT) {
        return false;
    }
    // Only a container can be recursed into, hence the type check first.
    dbus_message_iter_recurse(&answer, &variant);
    if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_BOOLEAN) {
        return false;
    }
    // Four bytes wide, as libdbus writes it; a C++ bool would be overrun.
    dbus_bool_t enabled = FALSE;
    dbus_message_iter_get_basic(&variant, &enabled);
    return enabled != FALSE;
}

} // namespace

bool screenReaderRuns(int timeoutMs) {
    const std::string address = sessionBusAddress();
    if (address.empty()) {
        return false;
    }
    // A connection of its own, closed when done: the bus's shared one belongs to SDL.
    ErrorFreed error;
    const std::unique_ptr<DBusConnection, Closer> bus(
        dbus_connection_open_private(address.c_str(), &error.error));
    if (bus == nullptr) {
        return false;
    }
    // Otherwise libdbus may exit the whole process when the bus drops the connection.
    dbus_connection_set_exit_on_disconnect(bus.get(), FALSE);
    if (!dbus_bus_register(bus.get(), &error.error)) {
        return false;
    }
    const std::unique_ptr<DBusMessage, Unref> call(dbus_message_new_method_call(
        "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get"));
    // Strings are appended by the address of their pointer, so both need a variable.
    const char* interface = "org.a11y.Status";
    const char* property = "ScreenReaderEnabled";
    if (call == nullptr ||
        !dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING,
                                  &property, DBUS_TYPE_INVALID)) {
        return false;
    }
    const std::unique_ptr<DBusMessage, Unref> reply(
        dbus_connection_send_with_reply_and_block(bus.get(), call.get(), timeoutMs, &error.error));
    // An error reply or a timeout also arrives as null.
    return reply != nullptr && enabledIn(reply.get());
}
