#include "display/platform/win32_backend.h"

#include "display/bgi/graphics.h"

#include <algorithm>
#include <string>

namespace {

constexpr wchar_t windowClass[] = L"IlTarpolino";
constexpr DWORD windowedStyle = WS_OVERLAPPEDWINDOW;
// The icon's resource id in the executable.
constexpr WORD iconId = 1;

// The largest whole factor at which the frame, in a window of `style` with its frame, fits
// `area`; at least 1.
int windowScale(const RECT& area, DWORD style) {
    RECT border{0, 0, 0, 0};
    AdjustWindowRectEx(&border, style, FALSE, 0);
    return placeFrame(area.right - area.left - (border.right - border.left),
                      area.bottom - area.top - (border.bottom - border.top))
        .scale;
}

// The frame's own bytes as an 8-bit top-down DIB, every index through the EGA palette.
struct FrameBitmap {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

const FrameBitmap& frameBitmap() {
    static const FrameBitmap bitmap = [] {
        FrameBitmap b{};
        b.header.biSize = sizeof(BITMAPINFOHEADER);
        b.header.biWidth = Framebuffer::width;
        b.header.biHeight = -Framebuffer::height;
        b.header.biPlanes = 1;
        b.header.biBitCount = 8;
        b.header.biCompression = BI_RGB;
        b.header.biClrUsed = 256;
        for (int i = 0; i < 256; ++i) {
            const std::uint32_t rgb = egaPalette[i & 0x0F];
            b.colours[i] = {static_cast<BYTE>(rgb), static_cast<BYTE>(rgb >> 8),
                            static_cast<BYTE>(rgb >> 16), 0};
        }
        return b;
    }();
    return bitmap;
}

const Win32KeyboardState keyboard{
    [](int virtualKey) { return static_cast<std::int16_t>(GetKeyState(virtualKey)); },
    [](std::uint32_t virtualKey) {
        return static_cast<std::uint32_t>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC_EX));
    },
};

} // namespace

Backend& defaultBackend() {
    static Win32Backend backend;
    return backend;
}

Win32Backend::~Win32Backend() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

int Win32Backend::open(std::string& error) {
    // Whole pixels stay whole on a scaled desktop only if the system does not stretch the window.
    SetProcessDPIAware();
    if (!timer_.open(error)) {
        return grNotDetected;
    }

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = windowProcedure;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(iconId));
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = windowClass;
    RegisterClassExW(&wc);

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const int scale = windowScale(work, windowedStyle);
    RECT r{0, 0, Framebuffer::width * scale, Framebuffer::height * scale};
    AdjustWindowRectEx(&r, windowedStyle, FALSE, 0);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    window_ = CreateWindowExW(0, windowClass, L"Il Tarpolino", windowedStyle,
                              work.left + std::max<LONG>(0, (work.right - work.left - width) / 2),
                              work.top + std::max<LONG>(0, (work.bottom - work.top - height) / 2),
                              width, height, nullptr, nullptr, instance, this);
    if (window_ == nullptr) {
        error = "no window can be made, error " + std::to_string(GetLastError());
        return grNotDetected;
    }
    ShowWindow(window_, SW_SHOWNORMAL);
    return grOk;
}

// Only what changed goes to the display: the whole frame stretched costs milliseconds under Wine.
void Win32Backend::present(const Framebuffer& frame) {
    const FrameArea changed = changes_->update(frame);
    if (changed.empty()) {
        return;
    }
    if (HDC dc = GetDC(window_)) {
        paintArea(dc, changed);
        ReleaseDC(window_, dc);
    }
}

FramePlacement Win32Backend::placement() const {
    RECT client;
    GetClientRect(window_, &client);
    return placeFrame(client.right, client.bottom);
}

// That part of the last frame presented, in its place in the window. The source rectangle of a
// top-down DIB still counts its rows from the bottom.
void Win32Backend::paintArea(HDC dc, const FrameArea& area) {
    const FramePlacement p = placement();
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, p.x + area.x * p.scale, p.y + area.y * p.scale, area.width * p.scale,
                  area.height * p.scale, area.x, Framebuffer::height - area.y - area.height,
                  area.width, area.height, changes_->shown().pixels.data(),
                  reinterpret_cast<const BITMAPINFO*>(&frameBitmap()), DIB_RGB_COLORS, SRCCOPY);
}

// The whole last frame, with black around it.
void Win32Backend::paint(HDC dc) {
    RECT client;
    GetClientRect(window_, &client);
    const FramePlacement p = placement();
    const RECT f{p.x, p.y, p.x + Framebuffer::width * p.scale, p.y + Framebuffer::height * p.scale};
    paintArea(dc, {0, 0, Framebuffer::width, Framebuffer::height});
    PatBlt(dc, 0, 0, client.right, f.top, BLACKNESS);
    PatBlt(dc, 0, f.bottom, client.right, client.bottom - f.bottom, BLACKNESS);
    PatBlt(dc, 0, f.top, f.left, f.bottom - f.top, BLACKNESS);
    PatBlt(dc, f.right, f.top, client.right - f.right, f.bottom - f.top, BLACKNESS);
}

void Win32Backend::collectEvents(Input& input) {
    // Key messages come only while messages are handled here.
    input_ = &input;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    input_ = nullptr;
}

void Win32Backend::waitForEvents(std::uint64_t deadline) {
    timer_.waitForMessages(deadline);
}

// Messages that come meanwhile wait in the queue for the next look.
void Win32Backend::sleepPrecisely(std::uint64_t deadline) {
    timer_.sleepUntil(deadline);
}

std::uint64_t Win32Backend::now() {
    return timer_.now();
}

LRESULT CALLBACK Win32Backend::windowProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr || self->window_ != window) {
        return DefWindowProcW(window, message, w, l);
    }
    return self->handle(message, w, l);
}

LRESULT Win32Backend::handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (HDC dc = BeginPaint(window_, &ps)) {
            paint(dc);
            EndPaint(window_, &ps);
        }
        return 0;
    }
    case WM_ERASEBKGND:
        // Painting covers every pixel.
        return 1;
    case WM_GETMINMAXINFO: {
        RECT r{0, 0, Framebuffer::width, Framebuffer::height};
        AdjustWindowRectEx(&r, windowedStyle, FALSE, 0);
        auto* limits = reinterpret_cast<MINMAXINFO*>(l);
        limits->ptMinTrackSize = {r.right - r.left, r.bottom - r.top};
        return 0;
    }
    case WM_CLOSE:
        Input::closed();
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (handleKey(message, w, l)) {
            return 0;
        }
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        // With Alt held, characters come as WM_SYSCHAR; no menu to look for here, and no beep.
        if (input_ != nullptr) {
            translator_.character(static_cast<char16_t>(w), input_->keys);
        }
        return 0;
    case WM_SYSKEYUP:
        // Releasing Alt or F10 would open the window menu and take the next keys.
        return 0;
    case WM_SYSCOMMAND:
        if ((w & 0xFFF0) == SC_KEYMENU) {
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window_, message, w, l);
}

// False for the keys the system keeps: Alt+F4 closes the window.
bool Win32Backend::handleKey(UINT message, WPARAM w, LPARAM l) {
    if (message == WM_SYSKEYDOWN && w == VK_F4) {
        return false;
    }
    if (input_ == nullptr) {
        return true;
    }
    const Win32Key key = decodeKeyMessage(w, l, keyboard);
    if (togglesFullscreen(key)) {
        input_->fullscreenKey(key.repeat);
        return true;
    }
    if (translator_.keyDown(key, input_->keys)) {
        // TranslateMessage has posted the press's character already; it is retrieved before any
        // later key.
        MSG own;
        PeekMessageW(&own, window_, WM_CHAR, WM_DEADCHAR, PM_REMOVE) ||
            PeekMessageW(&own, window_, WM_SYSCHAR, WM_SYSDEADCHAR, PM_REMOVE);
    }
    return true;
}

void Win32Backend::toggleFullscreen() {
    const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
    if ((style & windowedStyle) == windowedStyle) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        windowed_.length = sizeof windowed_;
        if (!GetWindowPlacement(window_, &windowed_) ||
            !GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
            return;
        }
        const RECT& m = monitor.rcMonitor;
        SetWindowLongPtrW(window_, GWL_STYLE, style & ~static_cast<LONG_PTR>(windowedStyle));
        SetWindowPos(window_, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                     SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    } else {
        SetWindowLongPtrW(window_, GWL_STYLE, style | windowedStyle);
        SetWindowPlacement(window_, &windowed_);
        SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
    InvalidateRect(window_, nullptr, FALSE);
}
