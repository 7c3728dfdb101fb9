// The clock that seeds a shuffle, through the layer so that a resumed run deals as it dealt.
#pragma once

#include <ctime>

// The seconds since the epoch, as time() gives them; while a kept run is replayed, the reading
// that run took at this point.
std::time_t wallClock();
