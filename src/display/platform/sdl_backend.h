// The window players see: SDL2, the 640 x 480 frame scaled up by a whole factor.
#pragma once

#include "display/bgi/backend.h"
#include "display/platform/frame_changes.h"
#include "display/platform/scaling.h"
#include "display/platform/sdl_keys.h"

#include <SDL.h>

#include <chrono>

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
    // SIGINT, SIGTERM and SIGHUP end the program at any moment; losing the display ends it with
    // status 1.
    void collectEvents(Input& input) override;
    void waitForEvents(std::uint64_t deadline) override;
    void sleepPrecisely(std::uint64_t deadline) override;
    std::uint64_t now() override;
    void toggleFullscreen() override;

  private:
    using Clock = std::chrono::steady_clock;

    void handle(const SDL_Event& event, Input& input);
    // Draws `area` of the frame into the window and shows it; the whole window, placed anew,
    // when `area` is the whole frame.
    void paint(const Framebuffer& frame, FrameArea area);
    void repaint();
    void close();

    Clock::time_point start_ = Clock::now();
    bool initialised_ = false;
    SDL_Window* window_ = nullptr;
    unsigned long x11Window_ = 0;
    // Where the frame was last placed in the window, and on which surface of SDL's.
    FramePlacement placement_{1, 0, 0};
    struct {
        const SDL_Surface* surface;
        int width;
        int height;
    } painted_{nullptr, 0, 0};
    FrameChanges changes_;
    SdlKeyTranslator translator_;
};
