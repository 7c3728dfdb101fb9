/*
 * Checks the menu by queueing keys, calling menu and comparing the value returned, the screen and
 * the name. Keys that choose nothing are dropped until one is accepted. '3' and Esc are echoed and
 * returned, while '1' and '2' first run the name entry or the rules and then return their own key.
 */
#include "display/tasti.h"
#include "screens/menu.h"
#include "support/headless.h"

#include <cstring>
#include <vector>

namespace {
class Menu : public HeadlessTest {
  protected:
    char nome[13] = "Tarpo";
};

struct Testo {
    int x;
    int y;
    std::uint8_t colore;
    const char* testo;
};
// "Scelta -> " ends in a blank whose cell the echo shares, so its check stops before it.
constexpr Testo voci[] = {
    {250, 140, 10, "Opzioni:"},
    {120, 180, 14, "1 - Cambia il nome"},
    {120, 220, 12, "2 - Regole e comandi del gioco"},
    {120, 260, 13, "3 - Gioca!!!"},
    {120, 300, 11, "Esc - Esci"},
    {120, 340, 15, "Scelta ->"},
};
} // namespace

TEST_F(Menu, EchoesAndReturnsPlayOrEscAndDropsEveryOtherKey) {
    // The last two codes, 0 and 200, stand for a special key: neither half may choose anything.
    const std::vector<int> ignored = {'4', '0', tastoInvio, 'a', 'M', tastoBackspace, 0, 200};
    for (const int accepted : std::initializer_list<int>{'3', tastoEsc}) {
        SCOPED_TRACE(accepted);
        frames.clear();
        recordFrames();
        for (int k : ignored) {
            backend.type({k});
        }
        backend.type({accepted});
        EXPECT_EQ(menu(nome), accepted);
        EXPECT_EQ(backend.scriptLeft(), 0u);
        EXPECT_STREQ(nome, "Tarpo");
        for (const Testo& v : voci) {
            EXPECT_TRUE(showsBitmapText(v.x, v.y, 2, v.testo, v.colore)) << v.testo;
        }
        const char echo[2] = {static_cast<char>(accepted), '\0'};
        EXPECT_TRUE(showsBitmapText(270, 340, 2, echo, 15));
        // The menu as first shown, before any key: the ignored keys drew nothing since.
        ASSERT_FALSE(frames.empty());
        // Counts the pixels that differ from the first frame outside the echo's 16 by 16 cell,
        // which starts at 270, 340.
        int changed = 0;
        for (int y = 0; y < Framebuffer::height; ++y) {
            for (int x = 0; x < Framebuffer::width; ++x) {
                const bool inEcho = x >= 270 && x < 286 && y >= 340 && y < 356;
                changed += !inEcho && frames[0].at(x, y) != px(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(changed, 0);
        EXPECT_TRUE(showsBitmapText(frames[0], 270, 340, 2, " ", 15)) << "no echo before the key";
        backend.onPresent = nullptr;
    }
}

TEST_F(Menu, OptionOneReadsANewNameOverTheOld) {
    // A longer old name, so a missing terminator after "Bo" would leave its letters showing. The
    // '5' is dropped before '1' is accepted.
    std::strcpy(nome, "Lunghissimo");
    backend.type({'5', '1'});
    backend.type("Bo\r");
    EXPECT_EQ(menu(nome), '1');
    EXPECT_EQ(std::string(nome, 3), std::string("Bo\0", 3));
    // Colour 10 is that of the menu's heading.
    EXPECT_EQ(ink(framebuffer(), 10), 0) << "the menu is gone";
    EXPECT_EQ(backend.scriptLeft(), 0u);
}

TEST_F(Menu, OptionTwoShowsTheRulesUntilAnyKey) {
    // Esc only closes the rules here: menu still returns '2'.
    for (const int key : std::initializer_list<int>{'x', tastoEsc, tastoInvio}) {
        SCOPED_TRACE(key);
        backend.type({'2', key});
        EXPECT_EQ(menu(nome), '2');
        EXPECT_EQ(backend.scriptLeft(), 0u);
        EXPECT_TRUE(showsBitmapText(100, 70, 2, "Regole e comandi del gioco:", 12));
        EXPECT_STREQ(nome, "Tarpo");
    }
}
