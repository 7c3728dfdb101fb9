#include "display/platform/x11_shared_image.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shmproto.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

struct X11SharedImage::Image {
    XShmSegmentInfo segment{};
    bool attached = false;
    XImage* ximage = nullptr;
    GC gc = nullptr;
};

namespace {

// A refused attach is caught while it is tried; any other error goes to the handler before.
int shmOpcode = 0;
bool refused = false;
XErrorHandler before = nullptr;

int attachFailed(Display* display, XErrorEvent* error) {
    if (error->request_code == shmOpcode && error->minor_code == X_ShmAttach) {
        refused = true;
        return 0;
    }
    return before != nullptr ? before(display, error) : 0;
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

} // namespace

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
    display_ = display;
    window_ = window;
    return true;
}

bool X11SharedImage::fit(int width, int height) {
    if (!isOpen()) {
        return false;
    }
    if (surface_ != nullptr && surface_->w == width && surface_->h == height) {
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
    image_ = std::make_unique<Image>();
    XShmSegmentInfo& segment = image_->segment;
    XImage*& image = image_->ximage;
    image = XShmCreateImage(display_, window.visual, static_cast<unsigned>(window.depth), ZPixmap,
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
    const bool asked = XShmAttach(display_, &segment) != 0;
    XSync(display_, False);
    XSetErrorHandler(before);
    image_->attached = asked && !refused;
    // Freed once the program and the server let go of it, however the program ends.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!image_->attached) {
        return false;
    }
    image_->gc = XCreateGC(display_, window_, 0, nullptr);
    // Any bits beyond the colours' in the visual's depth are alpha, set in every pixel.
    const std::uint32_t depthBits =
        window.depth >= 32 ? 0xFFFFFFFF : (std::uint32_t{1} << window.depth) - 1;
    const auto red = static_cast<std::uint32_t>(window.visual->red_mask);
    const auto green = static_cast<std::uint32_t>(window.visual->green_mask);
    const auto blue = static_cast<std::uint32_t>(window.visual->blue_mask);
    surface_ = SDL_CreateRGBSurfaceFrom(image->data, width, height, image->bits_per_pixel,
                                        image->bytes_per_line, red, green, blue,
                                        depthBits & ~(red | green | blue));
    return surface_ != nullptr;
}

SDL_Surface* X11SharedImage::surface() {
    if (sent_) {
        // A round trip: the server has handled every request before it, the copy among them.
        XSync(display_, False);
        sent_ = false;
    }
    return surface_;
}

void X11SharedImage::send(const SDL_Rect* area) {
    const SDL_Rect all{0, 0, surface_->w, surface_->h};
    const SDL_Rect& a = area != nullptr ? *area : all;
    XShmPutImage(display_, window_, image_->gc, image_->ximage, a.x, a.y, a.x, a.y,
                 static_cast<unsigned>(a.w), static_cast<unsigned>(a.h), False);
    XFlush(display_);
    sent_ = true;
}

// The server reads what was sent before it lets go of the segment: nothing is waited for.
void X11SharedImage::release() {
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    sent_ = false;
    if (image_ == nullptr) {
        return;
    }
    if (image_->gc != nullptr) {
        XFreeGC(display_, image_->gc);
    }
    if (image_->attached) {
        XShmDetach(display_, &image_->segment);
    }
    if (XImage* image = image_->ximage) {
        if (image->data != nullptr) {
            shmdt(image->data);
            // The memory is the segment's, not the image's to free.
            image->data = nullptr;
        }
        XDestroyImage(image);
    }
    image_.reset();
}

void X11SharedImage::close() {
    release();
    display_ = nullptr;
    window_ = 0;
}
