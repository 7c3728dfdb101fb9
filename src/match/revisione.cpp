#include "match/revisione.h"

#include "display/bgi/review.h"

#include <optional>

namespace {
std::optional<Frase> ultime[2];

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

void offriRevisione(const Gioco& g, bool mossa) {
    const Frase mano = fraseMano(g);
    const Frase tavolo = fraseTavolo(g);
    const Frase mazzetti = fraseMazzetti(g);
    const Frase mazzo = fraseMazzo(g);
    const Frase mosse = fraseUltimeMosse(ultima(0), ultima(1));
    const Frase tutto = fraseTutto(g);
    const Frase maiuscole = fraseMaiuscole();
    const ReviewKey tasti[] = {
        {'4', Review::answer, testo(mano)},
        {'5', Review::answer, testo(tavolo)},
        {'6', Review::answer, testo(mazzetti)},
        {'7', Review::answer, testo(mazzo)},
        {'8', Review::answer, testo(mosse)},
        {'9', Review::answer, testo(tutto)},
        {',', Review::back, {}},
        {'.', Review::forward, {}},
        {'0', Review::again, {}},
        {'m', Review::answer, testo(maiuscole)},
        {'t', Review::answer, testo(maiuscole)},
        {'l', Review::answer, testo(maiuscole)},
    };
    offerReview(std::span(tasti).first(mossa ? std::size(tasti) : std::size(tasti) - 3));
}
