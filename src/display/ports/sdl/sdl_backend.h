// The window players see: SDL2, the 640 x 480 frame scaled to fit it by the placement rule.
#pragma once

#include "display/bgi/backend.h"
#include "display/ports/common/frame_changes.h"
#include "display/ports/common/frame_scaler.h"
#include "display/ports/common/scaling.h"
#include "display/ports/sdl/sdl_keys.h"
#include "display/ports/sdl/speech/desktop_speech.h"
#ifdef TARPOLINO_X11
#include "display/ports/sdl/x11/x11_image.h"
#endif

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
    // SIGINT, SIGTERM, SIGHUP and SIGQUIT end the program at any moment; losing the display ends it
    // with status 1.
    void collectEvents(Input& input) override;
    void waitForEvents(std::uint64_t deadline) override;
    void sleepPrecisely(std::uint64_t deadline) override;
    std::uint64_t now() override;
    void toggleFullscreen() override;
    // Through speech-dispatcher, while the screen reader runs or the player turned speech on.
    void speak(const std::string& sentence, Speech kind) override;
    void toggleSpeech() override;
    // SDL's own box, which needs no video subsystem.
    bool showMessageBox(const char* text) override;

  private:
    using Clock = std::chrono::steady_clock;

    void handle(const SDL_Event& event, Input& input);
    // What paint draws into and sends to the window: on X11 the program's own image, where the
    // window's pixels are of a kind it holds; else SDL's window surface.
    SDL_Surface* destination();
    // `area` of it, all of it when null.
    void send(const SDL_Rect* area);
    // The program's own image at the window's size as the X server has it.
    void fitImage();
    // Draws `area` of the frame into the window and shows it, placed anew when `area` is the
    // whole frame; with the black around the picture when the placement changed or `anew`.
    void paint(const Framebuffer& frame, FrameArea area, bool anew);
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
    // Where the frame was last placed in the window.
    FramePlacement placement_{1, 0, 0};
    // The surface last painted.
    struct {
        const SDL_Surface* surface;
        int width;
        int height;
    } painted_{nullptr, 0, 0};
    FrameChanges changes_;
    FrameScaler scaler_;
    SdlKeyTranslator translator_;
    DesktopSpeech speech_;
};
