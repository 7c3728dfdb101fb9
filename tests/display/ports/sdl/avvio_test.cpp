// The real program started where no window can be shown.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {
struct Uscita {
    std::string testo;
    int stato;
};

// Where neither an X display nor a Wayland compositor is named, nor the runtime directory a
// desktop session gives, where the default compositor would be.
const std::string nessunDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR ";

// Runs the program with `input` on its standard input, no display to draw on and SDL's video
// driver `driver` (its own choice when empty); its standard output and error together.
Uscita senzaDisplay(const std::string& input, const std::string& driver) {
    const std::string video = driver.empty() ? "-u SDL_VIDEODRIVER" : "SDL_VIDEODRIVER=" + driver;
    const std::string comando = "printf '" + input + "' | " + nessunDisplay + video +
                                " timeout 10 " + TARPOLINO_BINARY + " 2>&1";
    FILE* p = popen(comando.c_str(), "r");
    Uscita u{"", -1};
    if (p == nullptr) {
        return u;
    }
    char buf[256];
    for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, p)) > 0;) {
        u.testo.append(buf, got);
    }
    const int status = pclose(p);
    u.stato = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return u;
}

// Starts the program without a display, after `prepare` has run in the child.
template <typename Prepare> pid_t avvia(Prepare prepare) {
    const pid_t pid = fork();
    if (pid == 0) {
        prepare();
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("XDG_RUNTIME_DIR");
        execl(TARPOLINO_BINARY, TARPOLINO_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// The program's exit status, or -1 when a signal ended it; -2 when it still runs 10 s later.
int statoFinale(pid_t pid) {
    int status = 0;
    for (int i = 0; i < 1000; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -2;
}

// Reads from `fd` until `text` has come, for up to 10 s.
bool attendi(int fd, const std::string& text) {
    std::string seen;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (seen.find(text) == std::string::npos && std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        char buf[256];
        if (poll(&p, 1, 100) == 1) {
            const ssize_t got = read(fd, buf, sizeof buf);
            if (got <= 0) {
                return false;
            }
            seen.append(buf, static_cast<std::size_t>(got));
        }
    }
    return seen.find(text) != std::string::npos;
}
} // namespace

TEST(Avvio, WithoutADisplayPrintsTheErrorAndEndsWithStatus1) {
    // SDL's own choice finds nothing to open; the others are drivers that show no window (evdev
    // is the dummy one with keys from the input devices). A key waiting on the console, and then
    // none at all: none of them may hang. The player reads what to do, and no library's words.
    const std::string atteso = "Graphics error: Graphics hardware not detected (no display "
                               "available: the game opens a window, so run it in a desktop "
                               "session (X11 or Wayland))\nPress any key to halt:";
    for (const char* driver : {"", "evdev", "dummy", "offscreen"}) {
        for (const char* input : {"x", ""}) {
            const Uscita u = senzaDisplay(input, driver);
            const std::string caso = std::string("driver '") + driver + "', input '" + input + "'";
            EXPECT_EQ(u.stato, 1) << caso;
            EXPECT_EQ(u.testo, atteso) << caso;
        }
    }
}

// At "Press any key to halt:" on a terminal, a key, Ctrl+C, Ctrl+\, SIGTERM and a closing
// terminal all end the program with status 1, and the terminal gets its echo and line editing
// back.
TEST(Avvio, AtTheHaltPromptEveryEndHasStatus1AndRestoresTheTerminal) {
    struct Fine {
        const char* come;
        const char* tasto;
        int segnale;
    };
    for (const Fine f :
         {Fine{"a key", "x", 0}, Fine{"Ctrl+C", "\x03", 0}, Fine{"Ctrl+\\ (SIGQUIT)", "\x1c", 0},
          Fine{"SIGTERM", nullptr, SIGTERM}, Fine{"SIGHUP", nullptr, SIGHUP}}) {
        int terminale = -1;
        int lato = -1;
        ASSERT_EQ(openpty(&terminale, &lato, nullptr, nullptr, nullptr), 0);
        // The terminal becomes the program's own, so Ctrl+C there reaches it.
        const pid_t pid = avvia([&] {
            close(terminale);
            login_tty(lato);
        });
        close(lato);
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(attendi(terminale, "Press any key to halt:")) << f.come;
        // Raw mode is set just after the prompt is written.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        termios prima{};
        tcgetattr(terminale, &prima);
        EXPECT_EQ(prima.c_lflag & (ICANON | ECHO), 0u) << f.come << ": waits for one key, no echo";
        if (f.tasto != nullptr) {
            ASSERT_EQ(write(terminale, f.tasto, 1), 1);
        } else {
            kill(pid, f.segnale);
        }
        EXPECT_EQ(statoFinale(pid), 1) << f.come;
        termios dopo{};
        tcgetattr(terminale, &dopo);
        EXPECT_EQ(dopo.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO)) << f.come;
        close(terminale);
    }
}

// At "Press any key to halt:" in a shell with job control, Ctrl+Z and fg: the program reads its
// key raw again, the shell having set the terminal back to lines with echo, as bash does for
// itself. One key, with no Enter, ends it with status 1.
TEST(Avvio, AtTheHaltPromptAStopAndFgKeepOneKeyWithoutEcho) {
    int terminale = -1;
    int lato = -1;
    ASSERT_EQ(openpty(&terminale, &lato, nullptr, nullptr, nullptr), 0);
    // A home of the shell's own, and no history kept: the user's own stay as they were.
    std::string casa = (std::filesystem::temp_directory_path() / "avvio-home-XXXXXX").string();
    ASSERT_NE(mkdtemp(casa.data()), nullptr);
    const pid_t shell = fork();
    if (shell == 0) {
        close(terminale);
        login_tty(lato);
        setenv("HOME", casa.c_str(), 1);
        setenv("HISTFILE", "", 1);
        setenv("PS1", "$ ", 1);
        execlp("bash", "bash", "--norc", "--noprofile", "--noediting", "-i",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(lato);
    ASSERT_GT(shell, 0);
    const auto scrivi = [&](const std::string& testo) {
        ASSERT_EQ(write(terminale, testo.data(), testo.size()), static_cast<ssize_t>(testo.size()));
    };
    // Whether the terminal comes to `atteso`, its flags of echo and whole lines, within 5 s.
    const auto modo = [&](tcflag_t atteso) {
        termios t{};
        for (int i = 0; i < 500; ++i) {
            tcgetattr(terminale, &t);
            if ((t.c_lflag & (ICANON | ECHO)) == atteso) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    const tcflag_t righe = ICANON | ECHO;
    ASSERT_TRUE(attendi(terminale, "$ "));
    scrivi(nessunDisplay + TARPOLINO_BINARY + "\n");
    ASSERT_TRUE(attendi(terminale, "Press any key to halt:"));
    EXPECT_TRUE(modo(0)) << "before Ctrl+Z";
    scrivi("\x1a");
    // The shell's report of the stop, and its prompt.
    EXPECT_TRUE(attendi(terminale, std::string(TARPOLINO_BINARY) + "\r\n$ "));
    EXPECT_TRUE(modo(righe)) << "stopped, at the shell's prompt";
    scrivi("fg\n");
    EXPECT_TRUE(modo(0)) << "after fg";
    scrivi("x");
    EXPECT_TRUE(attendi(terminale, "$ ")) << "one key after fg, no Enter";
    EXPECT_TRUE(modo(righe)) << "after the key";
    // A line, should the key have waited for one, the program's status and the shell's end.
    scrivi("\necho \"ended with $?\"\n");
    EXPECT_TRUE(attendi(terminale, "ended with 1"));
    scrivi("exit\n");
    EXPECT_EQ(statoFinale(shell), 0);
    close(terminale);
    EXPECT_EQ(rmdir(casa.c_str()), 0) << "the shell left something in its home";
}

// Standard output a pipe nobody reads: the message is lost, the status is still 1.
TEST(Avvio, WithoutADisplayIntoAClosedPipeEndsWithStatus1) {
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    close(tubo[0]);
    const pid_t pid = avvia([&] {
        dup2(tubo[1], STDOUT_FILENO);
        const int nulla = open("/dev/null", O_RDWR);
        dup2(nulla, STDIN_FILENO);
        dup2(nulla, STDERR_FILENO);
    });
    close(tubo[1]);
    EXPECT_EQ(statoFinale(pid), 1);
}

// Started from a desktop's menu, with no terminal and no display where a message box could be
// shown either: the program ends with status 1 at once, not waiting on an input that stays open
// but never brings a key. Its standard output still gets the two lines.
TEST(Avvio, WithoutATerminalOrABoxEndsAtOnceWithStatus1) {
    int uscita[2];
    int ingresso[2];
    ASSERT_EQ(pipe(uscita), 0);
    ASSERT_EQ(pipe(ingresso), 0);
    const pid_t pid = avvia([&] {
        dup2(uscita[1], STDOUT_FILENO);
        dup2(ingresso[0], STDIN_FILENO);
        const int nulla = open("/dev/null", O_RDWR);
        dup2(nulla, STDERR_FILENO);
    });
    close(uscita[1]);
    close(ingresso[0]);
    EXPECT_TRUE(attendi(uscita[0], "\nPress any key to halt:"));
    EXPECT_EQ(statoFinale(pid), 1) << "-2: still waiting for a key 10 s later";
    close(uscita[0]);
    close(ingresso[1]);
}
