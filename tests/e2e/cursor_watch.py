#!/usr/bin/python3
"""Prints the name of the pointer's cursor on the X display each time it changes, one a line
("-" for a cursor without a name, such as a later frame of an animated one), until it is ended.
Reads the cursor through the XFixes extension, as a screen recorder does."""
import ctypes
import signal
import sys
import time


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.c_void_p), ("atom", ctypes.c_ulong),
                ("name", ctypes.c_char_p)]


x11 = ctypes.CDLL("libX11.so.6")
xfixes = ctypes.CDLL("libXfixes.so.3")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XFree.argtypes = [ctypes.c_void_p]
xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]

signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no X display")
last = None
while True:
    image = xfixes.XFixesGetCursorImage(display)
    if image:
        serial = image.contents.cursor_serial
        name = (image.contents.name or b"").decode() or "-"
        x11.XFree(image)
        if serial != last:
            print(name, flush=True)
            last = serial
    time.sleep(0.005)
