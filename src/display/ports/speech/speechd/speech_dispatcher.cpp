#include "display/ports/speech/speechd/speech_dispatcher.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <memory>
#include <string_view>

// libspeechd's calls that the game makes, as its header (libspeechd-dev) declares them, with
// its enums as the ints they are; the connection stays opaque.
struct SpeechDispatcher::Calls {
    // SPDConnectionAddress, for a unix socket.
    struct Address {
        int method;
        char* unixSocketName;
        char* inetSocketHost;
        int inetSocketPort;
        char* dbusBus;
    };
    void* (*open)(const char* client, const char* connection, const char* user, int mode);
    void* (*open2)(const char* client, const char* connection, const char* user, int mode,
                   const Address* address, int autospawn, char** error);
    void (*close)(void* connection);
    int (*setLanguage)(void* connection, const char* language);
    int (*say)(void* connection, int priority, const char* text);
    int (*cancel)(void* connection);
};

namespace {

// SPDConnectionMode's SPD_MODE_SINGLE: no thread of the library's own, no callbacks.
constexpr int singleMode = 0;
// SPDConnectionMethod's SPD_METHOD_UNIX_SOCKET.
constexpr int unixSocketMethod = 0;
// SPDPriority's message and text. A report is a message: messages are said in turn, and a text
// waits for them, so that a question never cuts a report. A question is a text: the next text, the
// question after it or a review key's answer, cuts it, as does a report of the answer to it.
constexpr int messagePriority = 2;
constexpr int textPriority = 3;

// The library as the system installed it, in its own library directories: one found elsewhere
// first (LD_LIBRARY_PATH, a copy beside the game) may have the name and nothing else of it.
bool installedBySystem(void* library) {
    link_map* map = nullptr;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr) {
        return false;
    }
    const std::unique_ptr<char, decltype(&std::free)> path(realpath(map->l_name, nullptr),
                                                           &std::free);
    if (path == nullptr) {
        return false;
    }
    const std::string_view real = path.get();
    return real.starts_with("/usr/lib/") || real.starts_with("/lib/");
}

// A call of the library's: a function (not data of that name) defined in the library itself.
template <typename Call> bool find(void* library, const char* name, Call& call) {
    void* address = dlsym(library, name);
    Dl_info info{};
    void* entry = nullptr;
    link_map* map = nullptr;
    if (address == nullptr || dladdr1(address, &info, &entry, RTLD_DL_SYMENT) == 0 ||
        entry == nullptr ||
        // The type's bits are the same in 32- and 64-bit ELF.
        ELF64_ST_TYPE(static_cast<const ElfW(Sym)*>(entry)->st_info) != STT_FUNC ||
        dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || info.dli_fname == nullptr ||
        map->l_name == nullptr || std::string_view(info.dli_fname) != map->l_name) {
        return false;
    }
    call = reinterpret_cast<Call>(address);
    return true;
}

} // namespace

// Never unloaded: the GLib it brings cannot be.
const SpeechDispatcher::Calls* SpeechDispatcher::load() {
    static Calls calls{};
    void* library = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return nullptr;
    }
    const bool found =
        installedBySystem(library) && find(library, "spd_open", calls.open) &&
        find(library, "spd_open2", calls.open2) && find(library, "spd_close", calls.close) &&
        find(library, "spd_set_language", calls.setLanguage) &&
        find(library, "spd_say", calls.say) && find(library, "spd_cancel", calls.cancel);
    return found ? &calls : nullptr;
}

SpeechDispatcher::~SpeechDispatcher() {
    disconnect();
}

bool SpeechDispatcher::connect() {
    static const Calls* const library = load();
    calls_ = library;
    if (calls_ == nullptr) {
        return false;
    }
    // Through the guard where the server's socket is there; otherwise the library starts the
    // server, and its first connection goes unguarded.
    const std::string server = speechServerSocket();
    auto guard = std::make_unique<ReplyGuard>();
    if (!server.empty() && guard->start(server)) {
        std::string path = guard->path();
        const Calls::Address address{unixSocketMethod, path.data(), nullptr, 0, nullptr};
        char* error = nullptr;
        connection_ = calls_->open2("tarpolino", "main", nullptr, singleMode, &address, 0, &error);
        std::free(error);
        guard_ = std::move(guard);
    } else {
        connection_ = calls_->open("tarpolino", "main", nullptr, singleMode);
    }
    if (connection_ != nullptr && calls_->setLanguage(connection_, "it") != 0) {
        disconnect();
    }
    return connected();
}

bool SpeechDispatcher::say(const std::string& sentence, Speech kind) {
    const int priority = kind == Speech::question ? textPriority : messagePriority;
    if (calls_->say(connection_, priority, sentence.c_str()) < 0) {
        disconnect();
        return false;
    }
    return true;
}

void SpeechDispatcher::cancel() {
    if (calls_->cancel(connection_) != 0) {
        disconnect();
    }
}

void SpeechDispatcher::disconnect() {
    if (connection_ != nullptr) {
        calls_->close(connection_);
        connection_ = nullptr;
    }
    guard_.reset();
}
