// The window players see: SDL2, the 640 x 480 frame scaled to fit it by the placement rule.
#pragma once

#include "display/bgi/backend.h"
#include "display/ports/common/presenter.h"
#include "display/ports/common/scaling.h"
#include "display/ports/sdl/sdl_keys.h"
#include "display/ports/sdl/speech/desktop_speech.h"
#ifdef TARPOLINO_X11
#include "display/ports/sdl/x11/x11_image.h"
#endif

#include <SDL.h>

#include <chrono>

struct wl_display;

class SdlBackend : public Backend, private PortWindow {
  public:
    SdlBackend() = default;
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Fails with grNotDetected unless a window can be shown on a display.
    int open(std::string& error) override;
    // Sends the display only what changed since the last frame shown.
    void present(const Framebuffer& frame) override;
    // SIGINT, SIGTERM, SIGHUP and SIGQUIT end the program at any moment; losing the display ends it
    // with status 1.
    void collectEvents(Input& input) override;
    void waitForEvents(std::uint64_t deadline) override;
    void sleepPrecisely(std::uint64_t deadline) override;
    std::uint64_t now() override;
    void toggleFullscreen() override;
    // Through speech-dispatcher, while the screen reader runs or the player turned speech on.
    void speak(const std::string& sentence, Speech kind) override;
    void toggleSpeech(const std::string& on, const std::string& off) override;
    // SDL's own box, which needs no video subsystem.
    bool showMessageBox(const char* text) override;

  private:
    using Clock = std::chrono::steady_clock;

    void handle(const SDL_Event& event, Input& input);
    // The window's size as the X server has it where it is known: SDL's own idea of it goes wrong
    // when fullscreen is asked for with no window manager to grant it.
    WindowSize size() override;
    // On X11 the program's own image, where the window's pixels are of a kind it holds; else
    // SDL's window surface.
    const WindowPixels* pixels() override;
    void show(const PixelBuffer& source, const FrameArea& from, const FrameArea& to) override;
    void fillBlack(const FrameArea& area) override;
    // The program's own image at the window's size as the X server has it, up to the largest a
    // picture is placed in.
    void fitImage();
    // Whether the program draws into an image of its own, and what it draws into.
    bool ownImage();
    SDL_Surface* surface();
    void repaint();
    // `framed`: a window manager will give the window a frame.
    void fitToUsableArea(const SDL_Rect& usable, bool framed);
    void close();

    Clock::time_point start_ = Clock::now();
    bool initialised_ = false;
    SDL_Window* window_ = nullptr;
    unsigned long x11Window_ = 0;
    wl_display* wayland_ = nullptr;
#ifdef TARPOLINO_X11
    X11Image image_;
#endif
    // The window's size when the image was fitted to it, and the image's place in it.
    WindowSize imageWindow_{0, 0};
    SDL_Point imageAt_{0, 0};
    WindowPixels pixels_{};
    Presenter presenter_{*this};
    SdlKeyTranslator translator_;
    DesktopSpeech speech_;
};
