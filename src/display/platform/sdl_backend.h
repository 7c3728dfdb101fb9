// The window players see: SDL2, the 640 x 480 frame scaled up by a whole factor.
#pragma once

#include "display/bgi/backend.h"
#include "display/platform/sdl_keys.h"

#include <SDL.h>

#include <chrono>

class SdlBackend : public Backend {
  public:
    SdlBackend() = default;
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Fails with grNotDetected when there is no display to open a window on.
    int open(std::string& error) override;
    void present(const Framebuffer& frame) override;
    // Closing the window while waiting ends the program with status 0 (SIGINT and SIGTERM do
    // at any moment).
    void wait(std::uint64_t deadline, KeyQueue& keys) override;
    std::uint64_t now() override;

  private:
    using Clock = std::chrono::steady_clock;

    void handle(const SDL_Event& event, KeyQueue& keys);
    void repaint();
    void toggleFullscreen();
    void close();

    Clock::time_point start_ = Clock::now();
    bool initialised_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    KeyTranslator translator_;
};
