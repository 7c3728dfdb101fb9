/*
 * Remembers each player's last move report and builds the spoken answers to the review keys.
 * ricordaMossa and dimenticaMosse change the two stored reports; offriRevisione reads them,
 * composes the other sentences afresh from the game it is given, and hands the key table to
 * offerReview. It has to be called again after the game changes, or the answers describe the
 * earlier state.
 */
#include "match/revisione.h"

#include "display/bgi/review.h"

#include <optional>

namespace {
// Indexed by player, 0 or 1, with no range check; empty means no move yet in this match.
std::optional<Frase> ultime[2];

// The pointer leads into `ultime`, so it holds only until that report is forgotten; null stands
// for no move.
const Frase* ultima(int gioc) {
    return ultime[gioc] ? &*ultime[gioc] : nullptr;
}
} // namespace

void ricordaMossa(std::int16_t gioc, const Frase& resoconto) {
    ultime[gioc] = resoconto;
}

void dimenticaMosse() {
    ultime[0].reset();
    ultime[1].reset();
}

// The answers are kept apart from the stack, each as large as the longest sentence; offerReview
// copies them.
void offriRevisione(const Gioco& g, bool mossa) {
    // `quante` comes last so that it counts the sentences and sizes the array.
    enum { mano, tavolo, mazzetti, mazzo, mosse, tutto, maiuscole, quante };
    static Frase frasi[quante];
    frasi[mano] = fraseMano(g);
    frasi[tavolo] = fraseTavolo(g);
    frasi[mazzetti] = fraseMazzetti(g);
    frasi[mazzo] = fraseMazzo(g);
    frasi[mosse] = fraseUltimeMosse(ultima(0), ultima(1));
    frasi[tutto] = fraseTutto(g);
    frasi[maiuscole] = fraseMaiuscole();
    const ReviewKey tasti[] = {
        {'4', Review::answer, testo(frasi[mano])},
        {'5', Review::answer, testo(frasi[tavolo])},
        {'6', Review::answer, testo(frasi[mazzetti])},
        {'7', Review::answer, testo(frasi[mazzo])},
        {'8', Review::answer, testo(frasi[mosse])},
        {'9', Review::answer, testo(frasi[tutto])},
        {',', Review::back, {}},
        {'.', Review::forward, {}},
        {'0', Review::again, {}},
        {'m', Review::answer, testo(frasi[maiuscole])},
        {'t', Review::answer, testo(frasi[maiuscole])},
        {'l', Review::answer, testo(frasi[maiuscole])},
    };
    // The capitals hints m, t and l must stay the table's last three entries: without `mossa` only
    // the first 9 of the 12 are offered.
    offerReview(std::span(tasti).first(mossa ? std::size(tasti) : std::size(tasti) - 3));
}
