#!/usr/bin/env python3
"""Start to first frame of the program against two bare Qt windows, and their peak memory.

Each start is timed from just before the program is spawned to the first time it puts pixels
into the X server (the mark libfirst_frame_mark.so sets in every program measured alike). The
programs take turns, round after round, each round starting with the next one, so a load that
comes and goes weighs on all of them alike.
Each program runs on an X server of the script's own (Xvfb, no window manager) and is ended
half a second after its first frame; its peak resident memory is read just before.

    bench/start_up_bench.py [--build build/release] [--rounds 31] [--cold]
                            [--program NAME=PATH ...]

--cold drops the page cache before every start (echo 3 > /proc/sys/vm/drop_caches, which needs
root); without it, the first round warms the cache and is left out. --program adds another
binary to the turns (another build of the program, say). Reported for each program, as medians:
ms to the first frame, ms of processor time used by then, and the peak resident KiB at the first
frame and half a second later; then each figure over the floors': the bare window (one short
line of the program's text) and the same-texts window (every text of the program's first frame,
in the same face and places, drawn by QPainter alone).
"""

import argparse
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

SETTLE_SECONDS = 0.5
FIRST_FRAME_TIMEOUT_SECONDS = 30


def start_x_server():
    """An Xvfb on a display number it picks itself; the process and the display's name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as display:
        number = display.readline().strip()
    if not number:
        server.kill()
        sys.exit("Xvfb did not start")
    return server, ":" + number


def drop_page_cache():
    os.sync()
    with open("/proc/sys/vm/drop_caches", "w") as caches:
        caches.write("3\n")


def peak_resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def one_start(path, display, mark_library, runtime_dir):
    """Spawns the program, waits for its first frame, and ends it; the figures of the start."""
    read_end, write_end = os.pipe()
    environment = dict(os.environ, DISPLAY=display, LD_PRELOAD=mark_library,
                       TESSVANE_FIRST_FRAME_FD=str(write_end), XDG_RUNTIME_DIR=runtime_dir)
    environment.pop("QT_QPA_PLATFORM", None)
    environment.pop("WAYLAND_DISPLAY", None)
    spawned = time.monotonic_ns()
    program = subprocess.Popen([path], env=environment, pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as mark:
            line = mark.readline() if _readable(mark, FIRST_FRAME_TIMEOUT_SECONDS) else ""
        if not line:
            sys.exit(f"{path} showed no frame")
        frame_ns, processor_ns, frame_peak_kib = (int(field) for field in line.split())
        time.sleep(SETTLE_SECONDS)
        settled_peak_kib = peak_resident_kib(program.pid)
    finally:
        program.send_signal(signal.SIGTERM)
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
    return {
        "first_frame_ms": (frame_ns - spawned) / 1e6,
        "processor_ms": processor_ns / 1e6,
        "peak_at_frame_kib": frame_peak_kib,
        "peak_settled_kib": settled_peak_kib,
    }


def _readable(stream, seconds):
    import select
    ready, _, _ = select.select([stream], [], [], seconds)
    return bool(ready)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/release", help="the build folder (default build/release)")
    parser.add_argument("--rounds", type=int, default=31, help="starts of each program (default 31)")
    parser.add_argument("--cold", action="store_true", help="drop the page cache before every start")
    parser.add_argument("--program", action="append", default=[], metavar="NAME=PATH",
                        help="another program to take turns with")
    arguments = parser.parse_args()

    build = os.path.abspath(arguments.build)
    mark_library = os.path.join(build, "bench/start_up/libfirst_frame_mark.so")
    programs = {"bare Qt window": os.path.join(build, "bench/start_up/bare_qt_window"),
                "same texts": os.path.join(build, "bench/start_up/same_texts_qt_window"),
                "tessvane": os.path.join(build, "program/tessvane")}
    for extra in arguments.program:
        name, _, path = extra.partition("=")
        programs[name] = os.path.abspath(path)
    for path in [mark_library, *programs.values()]:
        if not os.path.exists(path):
            sys.exit(f"missing {path}: configure with -DTESSVANE_BENCH=ON and build the benchmarks")
    if arguments.cold:
        try:
            drop_page_cache()
        except OSError as error:
            sys.exit(f"--cold cannot drop the page cache here: {error}")

    server, display = start_x_server()
    figures = {name: [] for name in programs}
    try:
        with tempfile.TemporaryDirectory() as runtime_dir:
            os.chmod(runtime_dir, 0o700)
            # A warm run starts with one round for the cache, not counted.
            for round_number in range(arguments.rounds + (0 if arguments.cold else 1)):
                # Each round starts with the next program, so none always follows the same one
                # (whose ending may still be under way when the next starts).
                names = list(programs)
                shift = round_number % len(names)
                for name in names[shift:] + names[:shift]:
                    path = programs[name]
                    if arguments.cold:
                        drop_page_cache()
                    start = one_start(path, display, mark_library, runtime_dir)
                    if arguments.cold or round_number > 0:
                        figures[name].append(start)
    finally:
        server.terminate()
        server.wait()

    keys = ["first_frame_ms", "processor_ms", "peak_at_frame_kib", "peak_settled_kib"]
    medians = {name: {key: statistics.median(start[key] for start in starts) for key in keys}
               for name, starts in figures.items()}
    print(f"{'cold' if arguments.cold else 'warm'} starts, {arguments.rounds} rounds, medians")
    print(f"{'program':<20}" + "".join(f"{key:>20}" for key in keys))
    floors = {"  over bare": medians["bare Qt window"], "  over same texts": medians["same texts"]}
    for name, median in medians.items():
        print(f"{name:<20}" + "".join(f"{median[key]:>20.2f}" for key in keys))
        if name not in ("bare Qt window", "same texts"):
            for label, floor in floors.items():
                print(f"{label:<20}" + "".join(f"{median[key] / floor[key]:>20.3f}" for key in keys))


if __name__ == "__main__":
    main()
