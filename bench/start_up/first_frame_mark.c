/* Loaded into a program with LD_PRELOAD by start_up_bench.py: the first time the program puts
 * pixels into a drawable of the X server (Qt's backing store does so for each frame it shows), it
 * writes one line to the file descriptor TESSVANE_FIRST_FRAME_FD names:
 *   <CLOCK_MONOTONIC nanoseconds> <processor nanoseconds used> <peak resident KiB>
 * and then goes on as if it had not been there, or, with TESSVANE_FIRST_FRAME_EXIT set, ends the
 * program there (to profile a start up to its first frame and no further). Every program measured
 * gets the same mark. */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static int marked;

static void markFirstFrame(void) {
    if (marked) {
        return;
    }
    marked = 1;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    if (getenv("TESSVANE_FIRST_FRAME_EXIT") != NULL) {
        _exit(0);
    }
    const char* fd = getenv("TESSVANE_FIRST_FRAME_FD");
    if (fd == NULL) {
        return;
    }
    const long long processor =
        (long long)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000000LL +
        (long long)(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1000LL;
    char line[96];
    const int length = snprintf(line, sizeof line, "%lld %lld %ld\n",
                                (long long)now.tv_sec * 1000000000LL + now.tv_nsec, processor, usage.ru_maxrss);
    if (length > 0) {
        (void)!write(atoi(fd), line, (size_t)length);
    }
}

/* The function the program would have called: Qt's platform plugin is opened with its own scope,
 * so the library is looked up by name, already loaded by the caller. */
static void* library(const char* name, const char* function) {
    void* handle = dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
    void* found = handle != NULL ? dlsym(handle, function) : NULL;
    if (found == NULL) {
        abort();
    }
    return found;
}

/* MIT-SHM's request, declared here so no extension headers are needed. */
typedef struct {
    unsigned int sequence;
} ShmCookie;

ShmCookie xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc, uint16_t total_width,
                            uint16_t total_height, uint16_t src_x, uint16_t src_y, uint16_t src_width,
                            uint16_t src_height, int16_t dst_x, int16_t dst_y, uint8_t depth, uint8_t format,
                            uint8_t send_event, uint32_t shmseg, uint32_t offset) {
    markFirstFrame();
    ShmCookie (*next)(xcb_connection_t*, xcb_drawable_t, xcb_gcontext_t, uint16_t, uint16_t, uint16_t, uint16_t,
                      uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint8_t, uint32_t, uint32_t);
    /* POSIX's way of taking a function from dlsym. */
    *(void**)(&next) = library("libxcb-shm.so.0", "xcb_shm_put_image");
    return next(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x, dst_y, depth,
                format, send_event, shmseg, offset);
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, uint8_t format, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                uint16_t width, uint16_t height, int16_t dst_x, int16_t dst_y, uint8_t left_pad,
                                uint8_t depth, uint32_t data_len, const uint8_t* data) {
    markFirstFrame();
    xcb_void_cookie_t (*next)(xcb_connection_t*, uint8_t, xcb_drawable_t, xcb_gcontext_t, uint16_t, uint16_t, int16_t,
                              int16_t, uint8_t, uint8_t, uint32_t, const uint8_t*);
    *(void**)(&next) = library("libxcb.so.1", "xcb_put_image");
    return next(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len, data);
}
