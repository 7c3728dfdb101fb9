/*
 * Reads the player's name key by key, drawing and speaking each character, until Enter or the
 * twelfth one. introduzione prepares the screen, then intrNome writes straight into the caller's
 * buffer; the offered keys and the text entry set up before its loop are withdrawn before it
 * returns.
 */
#include "screens/intro.h"

#include "display/bgi/captions.h"
#include "display/bgi/graphics.h"
#include "display/bgi/offered_keys.h"
#include "display/bgi/speech.h"
#include "display/bgi/text_entry.h"
#include "display/bgi/waits.h"
#include "display/schermo.h"
#include "display/tasti.h"
#include "parole/etichette.h"
#include "parole/frasi.h"
#include "parole/testi.h"
#include "screens/fine.h"

#include <cstdint>

void introduzione(char* nome) {
    cancellaSchermo(480);
    titolo();
    intrNome(nome);
}

void intrNome(char* nome) {
    std::int16_t x = 260;
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
    setcolor(3);
    outtextxy(35, 100, domandaNome);
    say(testo(fraseIntroduzione()), Speech::question);
    clearCaptions();
    caption(domandaNome, Caption::question);
    offerKeys(tastiNome);
    std::int16_t i = 0;
    showTextEntry({});
    for (;;) {
        const int n = getch();
        // Skipped before anything is stored, so a typed character cannot be taken back.
        if (n == tastoBackspace) {
            continue;
        }
        if (n == tastoEsc) {
            endTextEntry();
            fine();
        }
        // Enter stores nothing and leaves i as it is, so pressed at once it gives an empty name.
        if (n != tastoInvio) {
            // Any other code is a character, the 0 that leads a special key included.
            nome[i] = static_cast<char>(n);
            const char name[2] = {nome[i], '\0'};
            outtextxy(x, 130, name);
            say(testo(fraseCarattere(nome[i])), Speech::echo);
            // The echo steps a fixed width, wider only after the two widest lower-case letters.
            if (n == 'm' || n == 'w') {
                // With this, 'm' and 'w' advance 20 in all: after "ma" the next character is drawn
                // at 260 + 20 + 12 = 292.
                x += 8;
            }
            x += 12;
            ++i;
            showTextEntry({nome, static_cast<std::size_t>(i)});
        }
        // Written on each pass that gets here, at the latest into nome[12], the last of the 13
        // cells.
        nome[i] = '\0';
        if (n == tastoInvio || i == 12) {
            break;
        }
    }
    endTextEntry();
    offerKeys({});
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
}
