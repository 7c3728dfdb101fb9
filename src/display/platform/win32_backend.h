// The window players see on Windows: plain Win32 and GDI, the 640 x 480 frame scaled up by a
// whole factor.
#pragma once

#include "display/bgi/backend.h"
#include "display/bgi/framebuffer.h"
#include "display/platform/frame_changes.h"
#include "display/platform/scaling.h"
#include "display/platform/win32_keys.h"

#include <windows.h>

#include <memory>

class Win32Backend : public Backend {
  public:
    Win32Backend() = default;
    ~Win32Backend() override;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    // Fails with grNotDetected when no window can be made.
    int open(std::string& error) override;
    void present(const Framebuffer& frame) override;
    // Closing the window while waiting ends the program with status 0.
    void wait(std::uint64_t deadline, KeyQueue& keys) override;
    std::uint64_t now() override;

  private:
    void waitForMessages(std::uint64_t deadline);
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    bool handleKey(UINT message, WPARAM w, LPARAM l);
    FramePlacement placement() const;
    void paintArea(HDC dc, const FrameArea& area);
    void paint(HDC dc);
    void toggleFullscreen();
    std::int64_t ticks() const;
    std::int64_t hundredNanoseconds(std::int64_t ticks) const;

    HWND window_ = nullptr;
    HANDLE timer_ = nullptr;
    bool timerPeriodRaised_ = false;
    LARGE_INTEGER frequency_{};
    LARGE_INTEGER start_{};
    // The last frame presented, kept for repainting and for finding what the next one changes; on
    // the heap, not in the executable's data.
    std::unique_ptr<FrameChanges> changes_ = std::make_unique<FrameChanges>();
    // The queue of the wait in progress.
    KeyQueue* typed_ = nullptr;
    Win32KeyTranslator translator_;
    // Where the window was before going fullscreen.
    WINDOWPLACEMENT windowed_{};
};
