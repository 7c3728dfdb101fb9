// The window players see on Windows: plain Win32 and GDI, the 640 x 480 frame scaled up by a
// whole factor.
#pragma once

#include "display/bgi/backend.h"
#include "display/bgi/framebuffer.h"
#include "display/platform/frame_changes.h"
#include "display/platform/scaling.h"
#include "display/platform/win32_keys.h"
#include "display/platform/win32_timer.h"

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
    void collectEvents(Input& input) override;
    void waitForEvents(std::uint64_t deadline) override;
    void sleepPrecisely(std::uint64_t deadline) override;
    std::uint64_t now() override;
    // A borderless window over the whole monitor, and back to where the window was.
    void toggleFullscreen() override;

  private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    bool handleKey(UINT message, WPARAM w, LPARAM l);
    FramePlacement placement() const;
    void paintArea(HDC dc, const FrameArea& area);
    void paint(HDC dc);

    HWND window_ = nullptr;
    Win32Timer timer_;
    // The last frame presented, kept for repainting and for finding what the next one changes; on
    // the heap, not in the executable's data.
    std::unique_ptr<FrameChanges> changes_ = std::make_unique<FrameChanges>();
    // What the events being collected go to.
    Input* input_ = nullptr;
    Win32KeyTranslator translator_;
    // Where the window was before going fullscreen.
    WINDOWPLACEMENT windowed_{};
};
