// The graphics layer's own state, as a BGI library kept it: one per process.
#pragma once

#include "display/bgi/backend.h"
#include "display/bgi/framebuffer.h"
#include "display/bgi/graphics.h"
#include "display/bgi/record_keeping.h"

#include <cstdint>
#include <string>

struct LayerState {
    Framebuffer frame;
    std::uint8_t colour = 15;
    textsettingstype text{DEFAULT_FONT, HORIZ_DIR, 1};
    KeyQueue keys;
    Backend* backend = nullptr;
    bool open = false;
    // Set by every drawing call, cleared when the frame is presented.
    bool dirty = true;
    int result = grOk;
    std::string errorDetail;
    // The last question said, for the repeat chord, and the reports said since the last wait,
    // one after another; their memory is kept from one sentence to the next.
    std::string question;
    std::string heldReports;
    RecordKeeping record;
};

LayerState& layer();
// Drawing calls go through this so waits know there is a new frame to show.
Framebuffer& drawingSurface();
// As a wait begins: the reports held since the last one go to the backend, as one (speech.cpp).
void sayHeldReports(LayerState& s);
// The repeat chord: the last question said again.
void sayQuestionAgain(LayerState& s);
