#!/usr/bin/env python3
# Watches the X screen until it has held still for STILL_MS after a change,
# and prints when it last changed (Unix clock, milliseconds): for a program
# started after "ready" was printed, when its first whole picture was there.
# The screen is sampled as LINES full-width rows spread over its height,
# about every 2 ms, through libX11 itself (no other module is needed).
#
# usage: screen-still.py STILL_MS TIMEOUT_MS [LINES]
# Prints "ready" once it has the screen as it is, then the time, or -1 when
# nothing changed before TIMEOUT_MS.
import ctypes
import ctypes.util
import sys
import time


class XImage(ctypes.Structure):
    pass


DestroyImage = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(XImage))
XImage._fields_ = [
    ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
    ("data", ctypes.POINTER(ctypes.c_char)), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
    ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
    ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
    ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p),
    ("create_image", ctypes.c_void_p), ("destroy_image", DestroyImage),
]


def main():
    still, timeout = (float(a) for a in sys.argv[1:3])
    lines = int(sys.argv[3]) if len(sys.argv) > 3 else 16
    x = ctypes.CDLL(ctypes.util.find_library("X11"))
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    for f in ("XDisplayWidth", "XDisplayHeight"):
        getattr(x, f).argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XGetImage.restype = ctypes.POINTER(XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("no display")
    root = x.XDefaultRootWindow(display)
    width, height = x.XDisplayWidth(display, 0), x.XDisplayHeight(display, 0)
    rows = [height * (2 * i + 1) // (2 * lines) for i in range(lines)]

    def signature():
        parts = []
        for y in rows:
            image = x.XGetImage(display, root, 0, y, width, 1, 0xFFFFFFFF, 2)  # ZPixmap
            if not image:
                continue
            parts.append(ctypes.string_at(image.contents.data, image.contents.bytes_per_line))
            image.contents.destroy_image(image)
        return hash(b"".join(parts))

    now = lambda: time.time() * 1000.0
    last = signature()
    start = now()
    print("ready", flush=True)
    changed = None
    while now() - start < timeout:
        sig = signature()
        if sig != last:
            last, changed = sig, now()
        elif changed is not None and now() - changed >= still:
            break
        time.sleep(0.002)
    print(-1 if changed is None else round(changed), flush=True)


main()
