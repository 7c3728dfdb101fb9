/*
 * Passes the tap areas on to the backend while graphics are open, and otherwise drops them.
 */
#include "display/bgi/tap_areas.h"

#include "display/bgi/layer.h"

void setTapAreas(std::span<const TapArea> areas) {
    LayerState& s = layer();
    if (s.open) {
        s.backend->setTapAreas(areas);
    }
}
