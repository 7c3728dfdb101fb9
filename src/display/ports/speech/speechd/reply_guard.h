// What the speech server may answer, bounded: libspeechd reads each reply whole, however long,
// so a server that floods (endless continued lines, or one endless line) would grow the game's
// memory without end. The guard stands between the two on a socket of its own and passes each
// side's bytes to the other, the server's only while each line and each reply stays within
// bounds; on a breach it closes both, libspeechd's call fails, and the game plays on silent.
#pragma once

#include <memory>
#include <string>

class ReplyGuard {
  public:
    // The longest line, and the most lines of one reply, that pass.
    static constexpr std::size_t longestLine = 4096;
    static constexpr int mostLines = 64;

    ReplyGuard() = default;
    // Ends the relay, wherever it stands.
    ~ReplyGuard();
    ReplyGuard(const ReplyGuard&) = delete;
    ReplyGuard& operator=(const ReplyGuard&) = delete;

    // Connects to the server's unix socket `server`, and listens on a socket of its own for the
    // library's one connection; false if either fails.
    bool start(const std::string& server);
    // The guard's own socket, for the library to connect to.
    const std::string& path() const { return path_; }

  private:
    struct Relay;
    std::shared_ptr<Relay> relay_;
    std::string path_;
};

// The server's unix socket as libspeechd would find it (SPEECHD_ADDRESS, or the user's runtime
// directory); empty where it is another kind of address or no socket is there yet (the library
// then starts the server itself, and connects unguarded).
std::string speechServerSocket();
