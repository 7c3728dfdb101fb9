// Linked into a test-only build of the game: the system refuses every window, as it would with
// no desktop to put one on, so the start-up failure can be seen.
#include <windows.h>

namespace {
HWND WINAPI refuseWindow(DWORD, LPCWSTR, LPCWSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE,
                         LPVOID) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
}
} // namespace

extern "C" {
decltype(&CreateWindowExW) __imp_CreateWindowExW = refuseWindow;
}
