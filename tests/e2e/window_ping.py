#!/usr/bin/python3
"""Asks an X window's program whether it still answers, as a window manager does: sends the
window a _NET_WM_PING and waits for the program's answer on the root window. Exits 0 once it has
answered, 1 when it has not within the given seconds (60 unless told).

  window_ping.py WINDOW [SECONDS]

The program answers as its event loop reaches the ping: once it has, the program has taken
every event the X server sent it before."""
import ctypes
import select
import sys
import time


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("message", ClientMessage), ("pad", ctypes.c_long * 24)]


CLIENT_MESSAGE = 33
STRUCTURE_NOTIFY_MASK = 1 << 17
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]

window = int(sys.argv[1], 0)
deadline = time.monotonic() + (float(sys.argv[2]) if len(sys.argv) > 2 else 60)
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no X display")
root = x11.XDefaultRootWindow(display)
protocols = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
ping = x11.XInternAtom(display, b"_NET_WM_PING", 0)
# The answer is sent to the root window, for those that watch it or its children as a window
# manager does (toolkits differ in which).
x11.XSelectInput(display, root, STRUCTURE_NOTIFY_MASK | SUBSTRUCTURE_NOTIFY_MASK)

# A stamp of this ping's own, so that an answer to another's ping is not taken for its answer.
stamp = int(time.monotonic() * 1000) & 0x7FFFFFFF
event = Event()
event.message.type = CLIENT_MESSAGE
event.message.window = window
event.message.message_type = protocols
event.message.format = 32
event.message.data[:] = [ping, stamp, window, 0, 0]
x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x11.XFlush(display)

answer = Event()
while True:
    while x11.XPending(display):
        x11.XNextEvent(display, ctypes.byref(answer))
        message = answer.message
        if (answer.type == CLIENT_MESSAGE and message.message_type == protocols and message.data[0] == ping
                and message.data[1] == stamp):
            sys.exit(0)
    left = deadline - time.monotonic()
    if left <= 0:
        sys.exit(1)
    select.select([x11.XConnectionNumber(display)], [], [], left)
