#include "display/ports/sdl/x11/x11_image.h"

#include "display/ports/sdl/window_memory.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/shm.h>
#include <unistd.h>
#include <xcb/shm.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

struct Image {
    XImage* image = nullptr;
    // Its pixels as SDL's, for the drawing.
    SDL_Surface* surface = nullptr;
    // The memory the server attached, when it did; the length mapped, for a file's memory.
    XShmSegmentInfo segment{};
    bool attached = false;
    std::size_t mapped = 0;
    // The request that last sent it, which the server may not have handled yet.
    bool sent = false;
    unsigned long request = 0;
};

// The event the server sends once it has copied a shared image into the window, normally within
// milliseconds.
int completion = 0;
constexpr std::chrono::milliseconds completionDeadline{500};

// The errors of requests tried are the server's refusal of them.
bool refused = false;

int refuse(Display*, XErrorEvent*) {
    refused = true;
    return 0;
}

// Sends the requests `asked` makes and waits for the server to handle them: false where `asked`
// does, or the server answered one of them with an error. Errors of earlier requests still go to
// the handler the program has.
template <typename Requests> bool accepted(Display* display, Requests asked) {
    XSync(display, False);
    refused = false;
    const XErrorHandler before = XSetErrorHandler(refuse);
    const bool sent = asked();
    XSync(display, False);
    XSetErrorHandler(before);
    return sent && !refused;
}

Bool isCompletionOf(Display*, XEvent* event, XPointer segment) {
    return event->type == completion && reinterpret_cast<XShmCompletionEvent*>(event)->shmseg ==
                                            reinterpret_cast<XShmSegmentInfo*>(segment)->shmseg;
}

// Whether the server handled the request that last sent the shared image within the deadline:
// once any later answer has arrived, or the image's own completion. The event is looked for only
// while SDL has not read it already.
bool handled(Display* display, Image& image) {
    const auto giveUp = std::chrono::steady_clock::now() + completionDeadline;
    while (LastKnownRequestProcessed(display) < image.request) {
        XEvent event;
        if (XCheckIfEvent(display, &event, isCompletionOf,
                          reinterpret_cast<XPointer>(&image.segment)) != 0) {
            continue;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            giveUp - std::chrono::steady_clock::now());
        pollfd readable{ConnectionNumber(display), POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) == 0) {
            return false;
        }
    }
    return true;
}

// Reached through a name with no host, or the host "unix": a server on this machine, which may
// see its memory. Another machine's server could take a segment's number for one of its own.
bool local(Display* display) {
    const std::string_view name = XDisplayString(display);
    const std::size_t colon = name.rfind(':');
    return colon != std::string_view::npos && (colon == 0 || name.substr(0, colon) == "unix");
}

// The frame expands into pixels of 2 or 4 bytes, in the machine's own byte order.
bool expandsInto(const XImage& image) {
    const int order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return (image.bits_per_pixel == 16 || image.bits_per_pixel == 32) && image.byte_order == order;
}

std::size_t bytesOf(const XImage& image) {
    return static_cast<std::size_t>(image.bytes_per_line) * static_cast<std::size_t>(image.height);
}

// Memory that no other program can name, handed to the server through the connection: what the
// server attaches is this memory, whatever IPC namespace either is in.
bool shareByDescriptor(Display* display, Image& made) {
    const std::size_t bytes = bytesOf(*made.image);
    void* memory = nullptr;
    const int fd = mapWindowMemory(bytes, memory);
    if (fd < 0) {
        return false;
    }
    xcb_connection_t* connection = XGetXCBConnection(display);
    const xcb_shm_seg_t segment = xcb_generate_id(connection);
    // xcb closes the descriptor once it is sent.
    xcb_generic_error_t* error =
        xcb_request_check(connection, xcb_shm_attach_fd_checked(connection, segment, fd, 1));
    if (error != nullptr) {
        std::free(error);
        munmap(memory, bytes);
        return false;
    }
    made.segment.shmid = -1;
    made.segment.shmseg = segment;
    made.segment.readOnly = True;
    made.segment.shmaddr = made.image->data = static_cast<char*>(memory);
    made.attached = true;
    made.mapped = bytes;
    return true;
}

// The server's segment of the image's number is the image's: a pattern no other memory holds,
// written into the image, reaches a pixmap of the server's as written. From another IPC
// namespace the number names another segment of the server's, or none.
bool proven(Display* display, Window window, XImage& image) {
    std::array<unsigned long, 8> pattern{};
    const int width = std::min(image.width, static_cast<int>(pattern.size()));
    // The system's random bytes: std::random_device takes 5 KiB of stack.
    if (getrandom(pattern.data(), sizeof pattern, 0) != static_cast<ssize_t>(sizeof pattern)) {
        return false;
    }
    for (int x = 0; x < width; ++x) {
        XPutPixel(&image, x, 0, pattern[static_cast<std::size_t>(x)]);
    }
    const Pixmap pixmap = XCreatePixmap(display, window, static_cast<unsigned>(width), 1,
                                        static_cast<unsigned>(image.depth));
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XImage* back = nullptr;
    bool same = accepted(display, [&] {
        XShmPutImage(display, pixmap, gc, &image, 0, 0, 0, 0, static_cast<unsigned>(width), 1,
                     False);
        back =
            XGetImage(display, pixmap, 0, 0, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
        return back != nullptr;
    });
    for (int x = 0; same && x < width; ++x) {
        same = XGetPixel(back, x, 0) == XGetPixel(&image, x, 0);
    }
    if (back != nullptr) {
        XDestroyImage(back);
    }
    XFreeGC(display, gc);
    XFreePixmap(display, pixmap);
    return same;
}

// A System V segment, readable by the program's own user alone (a server that cannot tell who
// the program is refuses it), handed to the server by its number and used once proven.
bool shareBySegment(Display* display, Window window, Image& made) {
    XShmSegmentInfo& segment = made.segment;
    segment.shmid = shmget(IPC_PRIVATE, bytesOf(*made.image), IPC_CREAT | 0600);
    if (segment.shmid < 0) {
        return false;
    }
    void* memory = shmat(segment.shmid, nullptr, 0);
    // Freed once the program and the server let go of it, however the program ends.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (memory == reinterpret_cast<void*>(-1)) {
        return false;
    }
    segment.shmaddr = made.image->data = static_cast<char*>(memory);
    segment.readOnly = True;
    made.attached = accepted(display, [&] { return XShmAttach(display, &segment) != 0; });
    if (made.attached && !proven(display, window, *made.image)) {
        XShmDetach(display, &segment);
        made.attached = false;
    }
    return made.attached;
}

// Memory of the program's alone, sent through the connection.
bool own(Image& made) {
    made.image->data = static_cast<char*>(std::calloc(bytesOf(*made.image), 1));
    return made.image->data != nullptr;
}

void discard(Display* display, Image& made) {
    if (made.surface != nullptr) {
        SDL_FreeSurface(made.surface);
    }
    // The server reads what was sent before it lets go of the memory: nothing is waited for.
    if (made.attached) {
        XShmDetach(display, &made.segment);
    }
    if (XImage* image = made.image) {
        if (made.segment.shmaddr != nullptr) {
            if (made.mapped != 0) {
                munmap(made.segment.shmaddr, made.mapped);
            } else {
                shmdt(made.segment.shmaddr);
            }
            // Not the image's to free.
            image->data = nullptr;
        }
        XDestroyImage(image);
    }
    made = {};
}

} // namespace

struct X11Image::Made {
    GC gc = nullptr;
    Image image;
};

X11Image::X11Image() = default;

X11Image::~X11Image() {
    close();
}

bool X11Image::open(Display* display, Window window) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    Bool pixmaps = False;
    sharing_ = Sharing::none;
    if (local(display) && XQueryExtension(display, "MIT-SHM", &opcode, &event, &error) != 0 &&
        XShmQueryVersion(display, &major, &minor, &pixmaps) != 0) {
        sharing_ = major > 1 || minor >= 2 ? Sharing::descriptor : Sharing::segment;
        completion = event + ShmCompletion;
    }
    display_ = display;
    window_ = window;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        close();
        return false;
    }
    return fit(attributes.width, attributes.height);
}

bool X11Image::fit(int width, int height) {
    if (!isOpen()) {
        return false;
    }
    const SDL_Surface* made = made_ != nullptr ? made_->image.surface : nullptr;
    if (made != nullptr && made->w == width && made->h == height) {
        return true;
    }
    const int keptWidth = made != nullptr ? made->w : 0;
    const int keptHeight = made != nullptr ? made->h : 0;
    const Sharing sharing = sharing_;
    release();
    if (make(width, height)) {
        return true;
    }
    // Memory short for the new size (a huge window, an address-space limit): what was refused
    // for that is not refused for good.
    release();
    sharing_ = sharing;
    if (keptWidth == 0 || !make(keptWidth, keptHeight)) {
        close();
    }
    return false;
}

bool X11Image::make(int width, int height) {
    XWindowAttributes window{};
    // Pixels of channels, each its own bits: SDL gives a DirectColor window a colormap that maps
    // each channel's values to themselves.
    if (width <= 0 || height <= 0 || XGetWindowAttributes(display_, window_, &window) == 0 ||
        (window.visual->c_class != TrueColor && window.visual->c_class != DirectColor)) {
        return false;
    }
    made_ = std::make_unique<Made>();
    Image& made = made_->image;
    const auto depth = static_cast<unsigned>(window.depth);
    const auto w = static_cast<unsigned>(width);
    const auto h = static_cast<unsigned>(height);
    for (;;) {
        made.image =
            sharing_ == Sharing::none
                ? XCreateImage(display_, window.visual, depth, ZPixmap, 0, nullptr, w, h, 32, 0)
                : XShmCreateImage(display_, window.visual, depth, ZPixmap, nullptr, &made.segment,
                                  w, h);
        if (made.image == nullptr || !expandsInto(*made.image)) {
            return false;
        }
        if (sharing_ == Sharing::none         ? own(made)
            : sharing_ == Sharing::descriptor ? shareByDescriptor(display_, made)
                                              : shareBySegment(display_, window_, made)) {
            break;
        }
        discard(display_, made);
        if (sharing_ == Sharing::none) {
            return false;
        }
        sharing_ = sharing_ == Sharing::descriptor ? Sharing::segment : Sharing::none;
    }
    // Any bits beyond the colours' in the visual's depth are alpha, set in every pixel.
    const std::uint32_t depthBits =
        window.depth >= 32 ? 0xFFFFFFFF : (std::uint32_t{1} << window.depth) - 1;
    const auto red = static_cast<std::uint32_t>(window.visual->red_mask);
    const auto green = static_cast<std::uint32_t>(window.visual->green_mask);
    const auto blue = static_cast<std::uint32_t>(window.visual->blue_mask);
    XImage& image = *made.image;
    made.surface = SDL_CreateRGBSurfaceFrom(image.data, width, height, image.bits_per_pixel,
                                            image.bytes_per_line, red, green, blue,
                                            depthBits & ~(red | green | blue));
    if (made.surface == nullptr) {
        return false;
    }
    made_->gc = XCreateGC(display_, window_, 0, nullptr);
    return true;
}

SDL_Surface* X11Image::surface() {
    Image& image = made_->image;
    if (image.sent && !handled(display_, image)) {
        // A server that never tells of the copy: the pixels go through the connection for good.
        sharing_ = Sharing::none;
    }
    image.sent = false;
    return image.surface;
}

void X11Image::send(const SDL_Rect& area, int x, int y) {
    Image& image = made_->image;
    const int top = area.y;
    const auto width = static_cast<unsigned>(image.surface->w);
    const auto rows = static_cast<unsigned>(area.h);
    // Whole rows, all of them up to date: the server copies those straight from shared memory,
    // where a part of each row takes it more than twice as long (Xvfb).
    if (image.attached && sharing_ != Sharing::none) {
        image.request = NextRequest(display_);
        XShmPutImage(display_, window_, made_->gc, image.image, 0, top, x, y + top, width, rows,
                     True);
        image.sent = true;
    } else {
        XPutImage(display_, window_, made_->gc, image.image, 0, top, x, y + top, width, rows);
    }
    XFlush(display_);
}

void X11Image::release() {
    if (made_ == nullptr) {
        return;
    }
    if (made_->gc != nullptr) {
        XFreeGC(display_, made_->gc);
    }
    discard(display_, made_->image);
    made_.reset();
}

void X11Image::close() {
    release();
    display_ = nullptr;
    window_ = 0;
}
