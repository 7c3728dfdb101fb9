// Reads a program's application manifest as the system does (an activation context made from its
// resource 1) and prints what the system takes from it: the run level asked for, the supported
// systems' identifiers and the DPI settings. Status 1 when the system cannot read the manifest.
//   manifest_probe PROGRAM
#include <windows.h>

#include <cstdio>
#include <vector>

namespace {
// The layout of Windows 10 on (and Wine's), with the version tested; MinGW's headers have the
// older one without it.
struct CompatibilityElement {
    GUID id;
    ACTCTX_COMPATIBILITY_ELEMENT_TYPE type;
    ULONGLONG maxVersionTested;
};
struct Compatibility {
    DWORD count;
    CompatibilityElement elements[1];
};

void printSetting(HANDLE context, const wchar_t* space, const char* name, const wchar_t* wname) {
    wchar_t value[128] = L"";
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, context, space, wname, value, 128, &written)) {
        value[0] = L'\0';
    }
    std::printf("%s=%ls\n", name, value);
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: manifest_probe PROGRAM\n", stderr);
        return 2;
    }
    ACTCTXA request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = argv[1];
    request.lpResourceName = MAKEINTRESOURCEA(1);
    const HANDLE context = CreateActCtxA(&request);
    if (context == INVALID_HANDLE_VALUE) {
        std::printf("no manifest the system can read, error %lu\n", GetLastError());
        return 1;
    }
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level{};
    const bool hasLevel = QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext,
                                       &level, sizeof level, nullptr);
    std::printf("runLevel=%d\n", hasLevel ? static_cast<int>(level.RunLevel) : -1);

    SIZE_T size = 0;
    QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, nullptr, 0,
                 &size);
    std::vector<ULONGLONG> buffer(size / sizeof(ULONGLONG) + 1);
    const auto* compatibility = reinterpret_cast<const Compatibility*>(buffer.data());
    if (QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext,
                     buffer.data(), buffer.size() * sizeof(ULONGLONG), nullptr)) {
        for (DWORD i = 0; i < compatibility->count; ++i) {
            const CompatibilityElement& e = compatibility->elements[i];
            if (e.type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) {
                const GUID& g = e.id;
                std::printf("supportedOS={%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}\n",
                            g.Data1, g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2],
                            g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
            }
        }
    }
    printSetting(context, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", "dpiAware",
                 L"dpiAware");
    printSetting(context, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", "dpiAwareness",
                 L"dpiAwareness");
    ReleaseActCtx(context);
    return 0;
}
