#include "display/ports/win32/win32_backend.h"

#include "display/bgi/graphics.h"

#include <algorithm>
#include <string>

namespace {

constexpr wchar_t windowClass[] = L"IlTarpolino";
constexpr DWORD windowedStyle = WS_OVERLAPPEDWINDOW;
// The icon's resource id in the executable.
constexpr WORD iconId = 1;

// The window's size, frame included, for a client area of `client`.
SIZE windowSize(WindowSize client) {
    RECT r{0, 0, client.width, client.height};
    AdjustWindowRectEx(&r, windowedStyle, FALSE, 0);
    return {r.right - r.left, r.bottom - r.top};
}

// A top-down DIB header for 32-bit pixels of `width` x `height`.
BITMAPINFOHEADER bitmapOf(int width, int height) {
    BITMAPINFOHEADER b{};
    b.biSize = sizeof b;
    b.biWidth = width;
    b.biHeight = -height;
    b.biPlanes = 1;
    b.biBitCount = 32;
    b.biCompression = BI_RGB;
    return b;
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
    const SIZE frame = windowSize({0, 0});
    const SIZE window = windowSize(
        openingSize({work.right - work.left, work.bottom - work.top}, {frame.cx, frame.cy}));
    // Windows places it, so that a second copy does not open exactly over the first.
    window_ =
        CreateWindowExW(0, windowClass, L"Il Tarpolino", windowedStyle, CW_USEDEFAULT,
                        CW_USEDEFAULT, window.cx, window.cy, nullptr, nullptr, instance, this);
    if (window_ == nullptr) {
        error = "no window can be made, error " + std::to_string(GetLastError());
        return grNotDetected;
    }
    keepInside(work);
    ShowWindow(window_, SW_SHOWNORMAL);
    return grOk;
}

// The place Windows chose moved back as little as needed for the whole window, title bar and
// frame included, to lie within `area`: a window as big as the work area fits it only there.
void Win32Backend::keepInside(const RECT& area) {
    RECT r;
    if (!GetWindowRect(window_, &r)) {
        return;
    }
    const auto moved = [](LONG at, LONG size, LONG first, LONG end) {
        return std::max(first, std::min(at, end - size));
    };
    const LONG x = moved(r.left, r.right - r.left, area.left, area.right);
    const LONG y = moved(r.top, r.bottom - r.top, area.top, area.bottom);
    if (x != r.left || y != r.top) {
        SetWindowPos(window_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Only what changed goes to the display: the whole frame stretched costs milliseconds under Wine.
void Win32Backend::present(const Framebuffer& frame) {
    if (HDC dc = GetDC(window_)) {
        dc_ = dc;
        presenter_.present(frame);
        dc_ = nullptr;
        ReleaseDC(window_, dc);
    }
}

WindowSize Win32Backend::size() {
    RECT client;
    GetClientRect(window_, &client);
    return {client.right, client.bottom};
}

// The source rectangle of a top-down DIB still counts its rows from the bottom.
void Win32Backend::show(const PixelBuffer& source, const FrameArea& from, const FrameArea& to) {
    const BITMAPINFOHEADER header = bitmapOf(source.width, source.height);
    SetStretchBltMode(dc_, COLORONCOLOR);
    StretchDIBits(dc_, to.x, to.y, to.width, to.height, from.x,
                  source.height - from.y - from.height, from.width, from.height, source.pixels,
                  reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, SRCCOPY);
}

void Win32Backend::fillBlack(const FrameArea& area) {
    PatBlt(dc_, area.x, area.y, area.width, area.height, BLACKNESS);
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

void Win32Backend::waitForEventsThenSleep(std::uint64_t deadline, std::uint64_t end) {
    timer_.waitForMessagesThenSleep(deadline, end);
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
            dc_ = dc;
            presenter_.repaint();
            dc_ = nullptr;
            EndPaint(window_, &ps);
        }
        return 0;
    }
    case WM_ERASEBKGND:
        // Painting covers every pixel.
        return 1;
    case WM_DPICHANGED: {
        // Moved to a monitor of another scale: the size the system suggests there, which keeps
        // the window's size in that monitor's pixels; fullscreen, that monitor whole.
        if ((GetWindowLongPtrW(window_, GWL_STYLE) & windowedStyle) != windowedStyle) {
            coverMonitor();
        } else {
            const auto* r = reinterpret_cast<const RECT*>(l);
            SetWindowPos(window_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        InvalidateRect(window_, nullptr, FALSE);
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
    // Ctrl alone silences the game's speech, as it does a screen reader's; it types nothing.
    if (w == VK_CONTROL && !key.repeat) {
        speech_->silence();
    }
    if (const WindowChord chord = windowChordOf(key); chord != WindowChord::none) {
        input_->chord(chord, key.repeat);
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
        windowed_.length = sizeof windowed_;
        if (!GetWindowPlacement(window_, &windowed_)) {
            return;
        }
        SetWindowLongPtrW(window_, GWL_STYLE, style & ~static_cast<LONG_PTR>(windowedStyle));
        coverMonitor();
    } else {
        SetWindowLongPtrW(window_, GWL_STYLE, style | windowedStyle);
        SetWindowPlacement(window_, &windowed_);
        SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
    InvalidateRect(window_, nullptr, FALSE);
}

// The window over the whole monitor it is on.
void Win32Backend::coverMonitor() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
        return;
    }
    const RECT& m = monitor.rcMonitor;
    SetWindowPos(window_, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                 SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

void Win32Backend::speak(const std::string& sentence, Speech kind) {
    speech_->speak(sentence, kind);
}

void Win32Backend::toggleSpeech(const std::string& on, const std::string& off) {
    speech_->toggle(on, off);
}

bool Win32Backend::showMessageBox(const char* text) {
    return MessageBoxA(nullptr, text, "Il Tarpolino", MB_OK | MB_ICONERROR | MB_SETFOREGROUND) != 0;
}
