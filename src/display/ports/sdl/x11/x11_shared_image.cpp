#include "display/ports/sdl/x11/x11_shared_image.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shmproto.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

struct Image {
    XShmSegmentInfo segment{};
    bool attached = false;
    XImage* image = nullptr;
    // Its pixels as SDL's, for the drawing.
    SDL_Surface* surface = nullptr;
    // The request that last sent it, which the server may not have handled yet.
    bool sent = false;
    unsigned long request = 0;
};

int shmOpcode = 0;
// The event the server sends once it has copied an image into the window.
int completion = 0;

// A refused attach is caught while it is tried; any other error goes to the handler before.
bool refused = false;
XErrorHandler before = nullptr;

int attachFailed(Display* display, XErrorEvent* error) {
    if (error->request_code == shmOpcode && error->minor_code == X_ShmAttach) {
        refused = true;
        return 0;
    }
    return before != nullptr ? before(display, error) : 0;
}

Bool isCompletionOf(Display*, XEvent* event, XPointer segment) {
    return event->type == completion && reinterpret_cast<XShmCompletionEvent*>(event)->shmseg ==
                                            reinterpret_cast<XShmSegmentInfo*>(segment)->shmseg;
}

// Reached through a name with no host, or the host "unix": a server on this machine, which sees
// its memory. Another machine's server could take the segment's number for one of its own.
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

// Makes `image` in memory that the server attaches as well.
bool share(Display* display, const XWindowAttributes& window, int width, int height,
           Image& shared) {
    XImage*& image = shared.image;
    XShmSegmentInfo& segment = shared.segment;
    image = XShmCreateImage(display, window.visual, static_cast<unsigned>(window.depth), ZPixmap,
                            nullptr, &segment, static_cast<unsigned>(width),
                            static_cast<unsigned>(height));
    if (image == nullptr || !expandsInto(*image)) {
        return false;
    }
    // Readable by the program's own user alone: a server that cannot tell who the program is
    // refuses it.
    segment.shmid =
        shmget(IPC_PRIVATE,
               static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height),
               IPC_CREAT | 0600);
    if (segment.shmid < 0) {
        return false;
    }
    void* memory = shmat(segment.shmid, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        shmctl(segment.shmid, IPC_RMID, nullptr);
        return false;
    }
    segment.shmaddr = image->data = static_cast<char*>(memory);
    segment.readOnly = True;
    refused = false;
    before = XSetErrorHandler(attachFailed);
    const bool asked = XShmAttach(display, &segment) != 0;
    XSync(display, False);
    XSetErrorHandler(before);
    shared.attached = asked && !refused;
    // Freed once the program and the server let go of it, however the program ends.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!shared.attached) {
        return false;
    }
    // Any bits beyond the colours' in the visual's depth are alpha, set in every pixel.
    const std::uint32_t depthBits =
        window.depth >= 32 ? 0xFFFFFFFF : (std::uint32_t{1} << window.depth) - 1;
    const auto red = static_cast<std::uint32_t>(window.visual->red_mask);
    const auto green = static_cast<std::uint32_t>(window.visual->green_mask);
    const auto blue = static_cast<std::uint32_t>(window.visual->blue_mask);
    shared.surface = SDL_CreateRGBSurfaceFrom(image->data, width, height, image->bits_per_pixel,
                                              image->bytes_per_line, red, green, blue,
                                              depthBits & ~(red | green | blue));
    return shared.surface != nullptr;
}

// The server reads what was sent before it lets go of the segment: nothing is waited for.
void unshare(Display* display, Image& shared) {
    if (shared.surface != nullptr) {
        SDL_FreeSurface(shared.surface);
    }
    if (shared.attached) {
        XShmDetach(display, &shared.segment);
    }
    if (XImage* image = shared.image) {
        if (image->data != nullptr) {
            shmdt(image->data);
            // The memory is the segment's, not the image's to free.
            image->data = nullptr;
        }
        XDestroyImage(image);
    }
    shared = {};
}

} // namespace

struct X11SharedImage::Shared {
    GC gc = nullptr;
    Image image;
};

X11SharedImage::X11SharedImage() = default;

X11SharedImage::~X11SharedImage() {
    close();
}

bool X11SharedImage::open(Display* display, Window window) {
    int event = 0;
    int error = 0;
    if (!local(display) || XQueryExtension(display, "MIT-SHM", &shmOpcode, &event, &error) == 0 ||
        XShmQueryExtension(display) == 0) {
        return false;
    }
    completion = event + ShmCompletion;
    display_ = display;
    window_ = window;
    return true;
}

bool X11SharedImage::fit(int width, int height) {
    if (!isOpen()) {
        return false;
    }
    const SDL_Surface* made = shared_ != nullptr ? shared_->image.surface : nullptr;
    if (made != nullptr && made->w == width && made->h == height) {
        return true;
    }
    release();
    if (!make(width, height)) {
        close();
        return false;
    }
    return true;
}

bool X11SharedImage::make(int width, int height) {
    XWindowAttributes window{};
    // Pixels of channels, each its own bits: SDL gives a DirectColor window a colormap that maps
    // each channel's values to themselves.
    if (width <= 0 || height <= 0 || XGetWindowAttributes(display_, window_, &window) == 0 ||
        (window.visual->c_class != TrueColor && window.visual->c_class != DirectColor)) {
        return false;
    }
    shared_ = std::make_unique<Shared>();
    if (!share(display_, window, width, height, shared_->image)) {
        return false;
    }
    shared_->gc = XCreateGC(display_, window_, 0, nullptr);
    return true;
}

SDL_Surface* X11SharedImage::surface() {
    Image& image = shared_->image;
    if (image.sent) {
        // Handled once any later answer has arrived, or its own completion: the event is looked
        // for only while SDL has not read it already.
        while (LastKnownRequestProcessed(display_) < image.request) {
            XEvent event;
            XIfEvent(display_, &event, isCompletionOf, reinterpret_cast<XPointer>(&image.segment));
        }
        image.sent = false;
    }
    return image.surface;
}

void X11SharedImage::send(const SDL_Rect& area, int x, int y) {
    Image& image = shared_->image;
    image.request = NextRequest(display_);
    // Whole rows, all of them up to date: the server copies those straight from the segment,
    // where a part of each row takes it more than twice as long (Xvfb).
    XShmPutImage(display_, window_, shared_->gc, image.image, 0, area.y, x, y + area.y,
                 static_cast<unsigned>(image.surface->w), static_cast<unsigned>(area.h), True);
    XFlush(display_);
    image.sent = true;
}

void X11SharedImage::release() {
    if (shared_ == nullptr) {
        return;
    }
    if (shared_->gc != nullptr) {
        XFreeGC(display_, shared_->gc);
    }
    unshare(display_, shared_->image);
    shared_.reset();
}

void X11SharedImage::close() {
    release();
    display_ = nullptr;
    window_ = 0;
}
