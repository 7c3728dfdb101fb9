// A backend with no window, for tests and tools: scripted keys, a virtual clock whose waits
// return at once (each one recorded), and every presented frame readable.
#pragma once

#include "display/bgi/backend.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class HeadlessBackend : public Backend {
  public:
    // Keys handed over one at a time, each when the program waits for a key with none queued.
    void type(std::initializer_list<int> codes);
    void type(const std::string& text);
    // A key that arrives while the program sleeps: queued once the clock passes `at`.
    void typeAt(std::uint64_t at, int code);
    // Called with each frame as it is presented.
    std::function<void(const Framebuffer&)> onPresent;
    // Makes open() fail with this code, as a missing display would.
    int failOpenWith = 0;

    // The length in ms of every finite wait, in order.
    const std::vector<std::uint64_t>& sleeps() const { return sleeps_; }
    // For long runs, which would otherwise keep every wait they ever made.
    void clearSleeps() { sleeps_.clear(); }
    std::size_t scriptLeft() const { return script_.size(); }

    int open(std::string& error) override;
    void present(const Framebuffer& frame) override;
    // With no key queued and the script empty, a wait for a key throws std::runtime_error.
    void wait(std::uint64_t deadline, KeyQueue& keys) override;
    std::uint64_t now() override { return clock_; }

  private:
    struct Timed {
        std::uint64_t at;
        std::uint8_t code;
    };
    std::deque<std::uint8_t> script_;
    std::vector<Timed> timed_;
    std::vector<std::uint64_t> sleeps_;
    std::uint64_t clock_ = 0;
};
