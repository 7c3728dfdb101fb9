// The names of the keys each question takes, as a port that shows keys to tap offers them
// (offered_keys.h): the key, then what it does at that question.
#pragma once

#include "display/bgi/offered_keys.h"
#include "display/tasti.h"
#include "parole/frasi.h"
#include "rules/gioco.h"

#include <cstddef>
#include <cstdint>

// Esc where it leaves through the farewell: the menu, the card and the move question.
inline constexpr OfferedKey tastoEsci = {tastoEsc, "Esc Esci"};
inline constexpr OfferedKey tastiMenu[] = {
    {'1', "1 Cambia il nome"},
    {'2', "2 Regole"},
    {'3', "3 Gioca"},
    tastoEsci,
};
inline constexpr OfferedKey tastiMossa[] = {
    {'M', "M Ruba il mazzetto"},
    {'T', "T Prendi dal tavolo"},
    {'L', "L Lascia sul tavolo"},
    tastoEsci,
};
// A "Premi un tasto" screen: one key for any.
inline constexpr OfferedKey tastoContinua = {tastoInvio, "Continua"};
inline constexpr OfferedKey tastiRisultato[] = {
    {tastoInvio, "Nuova partita"},
    {tastoEsc, "Esci"},
};
inline constexpr OfferedKey tastiNome[] = {{tastoInvio, "Invio"}};

// A label made for the question, with room for a card's, and a terminating zero.
struct Etichetta {
    char testo[32];
    std::size_t n;
};

// "1 \xFA 6 di quadri": the card's number and its name.
Etichetta etichettaCarta(std::int16_t i, Carta c);
