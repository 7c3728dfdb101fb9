/*
 * Offers the keys and a picture-wide tap area, waits for one key, then withdraws both offers.
 */
#include "display/un_tasto.h"

#include "display/bgi/tap_areas.h"
#include "display/bgi/waits.h"

int aspettaUnTasto(std::span<const OfferedKey> tasti) {
    offerKeys(tasti);
    // `tasti` must not be empty, since its first key is read unchecked.
    const TapArea schermo = {0, 0, 640, 480, tasti.front().key};
    setTapAreas({&schermo, 1});
    const int tasto = getch();
    offerKeys({});
    setTapAreas({});
    return tasto;
}
