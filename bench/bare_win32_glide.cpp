// The baseline of the Win32 window's glide: a bare Win32 program that shows the same changed
// rectangles as often as the game's glide does, and does nothing else. In a window whose client
// area has the given size (the game's, as bench_windows_timing prints it), a 640 x 480 frame of
// 32-bit pixels stretched by GDI at its largest whole scale: each 7 ms the rectangle of the last
// frame and this one's text, filled and sent with StretchDIBits, as the port presents, then
// Sleep to the frame's end (whole milliseconds, as SDL_Delay) with the messages handled. Five
// glides of 120 frames:
//   bench_bare_win32_glide.exe WIDTH HEIGHT
// prints, as min, median and max over the glides, bare_glide_ratio (against 840 ms),
// bare_glide_cpu_percent (this process's CPU over the glide's wall time) and, with
// BENCH_SERVER_PIDS set, bare_glide_server_cpu_percent (the wineserver's and X server's).
#include "support/glide_costs.h"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int frameWidth = 640;
constexpr int frameHeight = 480;
constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t yellow = 0xFFFF55;

struct Frame {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(frameWidth * frameHeight);
    BITMAPINFOHEADER header{
        sizeof(BITMAPINFOHEADER), frameWidth, -frameHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};

    void fill(int x, int y, int width, int height, std::uint32_t colour) {
        for (int row = y; row < y + height; ++row) {
            std::fill_n(pixels.begin() + row * frameWidth + x, width, colour);
        }
    }
};

LARGE_INTEGER frequency;

// Whole milliseconds on the performance counter, as SDL counts its ticks.
std::uint64_t ticks() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<std::uint64_t>(t.QuadPart) * 1000 /
           static_cast<std::uint64_t>(frequency.QuadPart);
}

void handleMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    QueryPerformanceFrequency(&frequency);
    // Sleep ends within a millisecond, as SDL asks of Windows too.
    timeBeginPeriod(1);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.lpszClassName = L"BareGlide";
    RegisterClassExW(&wc);
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const HWND window = CreateWindowExW(
        0, wc.lpszClassName, L"bare glide", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
        outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "no window, error %lu\n", GetLastError());
        return 1;
    }
    ShowWindow(window, SW_SHOWNORMAL);
    // The frame's picture in the window: its largest whole scale, centred.
    const int scale = std::max(1, std::min(width / frameWidth, height / frameHeight));
    const int left = (width - frameWidth * scale) / 2;
    const int top = (height - frameHeight * scale) / 2;
    Frame frame;
    const auto show = [&](int x, int y, int w, int h) {
        if (HDC dc = GetDC(window)) {
            SetStretchBltMode(dc, COLORONCOLOR);
            // A top-down DIB's source rectangle still counts its rows from the bottom.
            StretchDIBits(dc, left + x * scale, top + y * scale, w * scale, h * scale, x,
                          frameHeight - y - h, w, h, frame.pixels.data(),
                          reinterpret_cast<const BITMAPINFO*>(&frame.header), DIB_RGB_COLORS,
                          SRCCOPY);
            ReleaseDC(window, dc);
        }
    };
    show(0, 0, frameWidth, frameHeight);
    handleMessages();
    GlideCosts costs;
    for (int run = 0; run < 5; ++run) {
        costs.begin();
        for (int i = 0; i < 120; ++i) {
            // The text "winner" at size 6 (288 x 48) moved one pixel right: what the game's
            // frame changes.
            frame.fill(29 + i, 300, 289, 48, black);
            frame.fill(30 + i, 300, 288, 48, yellow);
            show(29 + i, 300, 289, 48);
            const std::uint64_t frameEnd = ticks() + 7;
            for (std::uint64_t now = ticks(); now < frameEnd; now = ticks()) {
                handleMessages();
                Sleep(static_cast<DWORD>(frameEnd - now));
            }
        }
        costs.end();
    }
    costs.print("bare_");
    DestroyWindow(window);
    timeEndPeriod(1);
    return 0;
}
