/*
 * Checks that opening the backend with neither an X nor a Wayland display gives grNotDetected and
 * an error text. The guards change the whole process's environment, so they are built before the
 * backend and put the old values back after it is gone.
 */
#include "display/bgi/graphics.h"
#include "display/ports/sdl/sdl_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or removes an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The value is copied because the setenv below may invalidate getenv's pointer. An unset
        // variable leaves old_ empty, which tells the destructor to remove it again.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// SDL would otherwise settle for its offscreen driver and a window nobody sees.
TEST(SdlBackend, WithoutADisplayOpenFailsAsNotDetected) {
    const ScopedEnv noX("DISPLAY", nullptr);
    const ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
    // With WAYLAND_DISPLAY unset, a Wayland client still tries its default socket in this
    // directory, so it must lead nowhere.
    const ScopedEnv noRuntimeDir("XDG_RUNTIME_DIR", "/nonexistent");
    SdlBackend backend;
    std::string error;
    EXPECT_EQ(backend.open(error), grNotDetected);
    EXPECT_FALSE(error.empty());
}

} // namespace
