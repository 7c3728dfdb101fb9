/*
 * Paints the screen in one colour, calls a drawing function and checks exact rectangles of pixels,
 * both those it must change and those it must leave. The background is a colour the function under
 * test does not leave in the checked area, so an untouched pixel can be told from a drawn one. The
 * tests also check the colour and text style left behind, which later drawing inherits.
 */
#include "display/schermo.h"
#include "support/headless.h"

class Schermo : public HeadlessTest {
  protected:
    // The two outlines make rows 0, 1, 478, 479 and columns 0, 1, 638, 639 white.
    static bool bordoBianco() {
        return filled(0, 0, 639, 1, 15) && filled(0, 478, 639, 479, 15) &&
               filled(0, 0, 1, 479, 15) && filled(638, 0, 639, 479, 15);
    }
};

TEST_F(Schermo, CancellaSchermoBlackensTheRowsAndDrawsTheBorder) {
    paint(4);
    cancellaSchermo(480);
    EXPECT_TRUE(bordoBianco());
    EXPECT_TRUE(filled(2, 2, 637, 477, 0));
    EXPECT_EQ(getcolor(), 15);

    paint(4);
    cancellaSchermo(0);
    EXPECT_TRUE(bordoBianco());
    EXPECT_TRUE(filled(2, 2, 637, 477, 4)) << "0 rows: the border alone";

    paint(4);
    // The argument is a number of rows: 453 blackens rows 0 to 452, and row 453 is the first one
    // kept.
    cancellaSchermo(453);
    EXPECT_TRUE(filled(2, 2, 637, 452, 0));
    EXPECT_TRUE(filled(2, 453, 637, 477, 4)) << "the report lines keep their pixels";
}

TEST_F(Schermo, StoryAndPromptBandsLeaveTheirNeighbours) {
    paint(4);
    // First row, then number of rows: 463 + 13 - 1 makes 475 the last black one. The band ends at
    // column 635, short of the border.
    cancellaStory(463, 13);
    EXPECT_TRUE(filled(2, 463, 635, 475, 0));
    EXPECT_TRUE(filled(2, 455, 635, 462, 4)) << "the computer's line stays";
    EXPECT_TRUE(filled(636, 463, 639, 475, 4));
    EXPECT_TRUE(filled(0, 463, 1, 475, 4));
    EXPECT_TRUE(filled(2, 476, 637, 479, 4));
    EXPECT_EQ(getcolor(), 15);

    paint(4);
    cancellaStory(453, 11);
    EXPECT_TRUE(filled(2, 453, 635, 463, 0));
    EXPECT_TRUE(filled(2, 464, 635, 479, 4)) << "the human's line stays";

    paint(4);
    cancellaStory(453, 0);
    cancellaStory(453, -3);
    EXPECT_TRUE(filled(0, 0, 639, 479, 4)) << "no rows blacken nothing";

    // The white border has to be there first, or blackening its column 638 could not be told from
    // leaving it alone.
    cancellaSchermo(480);
    pulisciMosse();
    EXPECT_TRUE(filled(2, 405, 638, 434, 0)) << "column 638 of the border too";
    EXPECT_TRUE(filled(0, 405, 1, 434, 15));
    EXPECT_TRUE(filled(639, 405, 639, 434, 15));
    EXPECT_EQ(getcolor(), 15);
}

TEST_F(Schermo, CardFramesGoOnAndOffInTheGreenGaps) {
    paint(2);
    illuminaCarta(1);
    // The frame is one pixel thick, 54 wide (118 to 171) and 74 high (218 to 291). The four
    // corners belong to two sides each, so 4 comes off: 252 pixels.
    EXPECT_EQ(count(0, 0, 639, 479, 14), 2 * (54 + 74) - 4);
    EXPECT_TRUE(filled(118, 218, 171, 218, 14));
    EXPECT_TRUE(filled(118, 218, 118, 291, 14));
    EXPECT_EQ(getcolor(), 15);
    togliIlluminazione();
    EXPECT_TRUE(filled(0, 0, 639, 479, 2));
    EXPECT_EQ(getcolor(), 15);

    for (int slot : {-1, 3}) {
        // A colour other than 15 is set first, to show that a slot out of range still leaves white
        // as the current colour.
        setcolor(4);
        illuminaCarta(static_cast<std::int16_t>(slot));
        EXPECT_TRUE(filled(0, 0, 639, 479, 2)) << "slot " << slot << " draws nothing";
        EXPECT_EQ(getcolor(), 15);
    }
}

TEST_F(Schermo, TitleAndNameLeaveWhiteAndTheDefaultFont) {
    cancellaSchermo(480);
    // Another font is chosen beforehand, so the default one found afterwards is the work of
    // titolo.
    settextstyle(SIMPLEX_FONT, HORIZ_DIR, 1);
    titolo();
    EXPECT_TRUE(style(15, DEFAULT_FONT, 1));
    EXPECT_GT(count(135, 1, 637, 69, 14), 0) << "the banner is yellow";

    paint(2);
    illuminaNome("", 60);
    EXPECT_TRUE(filled(0, 0, 639, 479, 2)) << "an empty name draws nothing";
    EXPECT_TRUE(style(15, DEFAULT_FONT, 1));

    // The yellow name covers the white one drawn in the same font exactly.
    settextstyle(TRIPLEX_SCR_FONT, HORIZ_DIR, 3);
    setcolor(15);
    outtextxy(435, 170, "Computer");
    const int white = count(0, 0, 639, 479, 15);
    illuminaNome("Computer", 435);
    // Had the white name drawn nothing, the next two checks would hold for 0 pixels. Together they
    // prove an exact cover: a shifted yellow name would leave some white showing.
    EXPECT_GT(white, 0);
    EXPECT_EQ(count(0, 0, 639, 479, 14), white);
    EXPECT_EQ(count(0, 0, 639, 479, 15), 0);
    EXPECT_TRUE(style(15, DEFAULT_FONT, 1));
}
