// The window players see: SDL2, the 640 x 480 frame scaled up by a whole factor.
#pragma once

#include "display/bgi/backend.h"
#include "display/platform/frame_changes.h"
#include "display/platform/scaling.h"
#include "display/platform/sdl_keys.h"

#include <SDL.h>

#include <chrono>

struct wl_display;

class SdlBackend : public Backend {
  public:
    SdlBackend() = default;
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Fails with grNotDetected unless a window can be shown on a display.
    int open(std::string& error) override;
    // Sends the display only what changed since the last frame shown.
    void present(const Framebuffer& frame) override;
    // Closing the window while waiting ends the program with status 0 (SIGINT, SIGTERM, SIGHUP
    // and SIGQUIT do at any moment; losing the display ends it with status 1).
    void wait(std::uint64_t deadline, KeyQueue& keys) override;
    std::uint64_t now() override;

  private:
    using Clock = std::chrono::steady_clock;

    void handle(const SDL_Event& event, KeyQueue& keys);
    // Draws `area` of the frame into the window and shows it; the whole window, placed anew,
    // when `area` is the whole frame.
    void paint(const Framebuffer& frame, FrameArea area);
    void repaint();
    void toggleFullscreen();
    void close();

    Clock::time_point start_ = Clock::now();
    bool initialised_ = false;
    SDL_Window* window_ = nullptr;
    unsigned long x11Window_ = 0;
    wl_display* wayland_ = nullptr;
    // Where the frame was last placed in the window, and on which surface of SDL's.
    FramePlacement placement_{1, 0, 0};
    struct {
        const SDL_Surface* surface;
        int width;
        int height;
    } painted_{nullptr, 0, 0};
    FrameChanges changes_;
    KeyTranslator translator_;
};
