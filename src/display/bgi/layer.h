// The graphics layer's own state, as a BGI library kept it: one per process.
#pragma once

#include "display/bgi/backend.h"
#include "display/bgi/framebuffer.h"
#include "display/bgi/graphics.h"
#include "display/bgi/record_keeping.h"
#include "display/bgi/review.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    // What is held is only the echo of typed characters.
    bool heldEchoes = false;
    // The last things said, oldest first (at most reviewMemory), and the one the stepping keys
    // said last (said.size() when they have not stepped since the last was said). A ring of kept
    // strings, each with room for a long sentence from the first: what the memory holds does not
    // grow with what was said.
    struct Said {
        std::array<std::string, reviewMemory> ring;
        std::size_t first = 0;
        std::size_t count = 0;

        std::string& operator[](std::size_t i) { return ring[(first + i) % reviewMemory]; }
        std::size_t size() const { return count; }
        bool empty() const { return count == 0; }
    } said;
    std::size_t step = 0;
    // The keys that speak at the question waiting, their sentences in UTF-8.
    struct Answer {
        std::uint8_t code;
        Review does;
        std::string sentence;
    };
    std::vector<Answer> review;
    // getch() returned the 0 of a pair: the next code is its second half, never a review key.
    bool secondDue = false;
    // What the speech chord says as it turns speech on (before the question) and off.
    std::string speechOn;
    std::string speechOff;
    RecordKeeping record;
    // The deadline the last delay aimed at, until a key wait ends the run of delays.
    std::optional<std::uint64_t> lastDeadline;
};

LayerState& layer();
// Drawing calls go through this so waits know there is a new frame to show.
Framebuffer& drawingSurface();
// As a wait begins: the reports held since the last one go to the backend, as one (speech.cpp).
void sayHeldReports(LayerState& s);
// The repeat chord: the last question said again.
void sayQuestionAgain(LayerState& s);
// The speech chord: the port's speech turned, saying so (speech.cpp).
void toggleSpeech(LayerState& s);
// A code getch() took from the queue: true when it was a review key, said and not for the
// program (review.cpp).
bool answerReview(LayerState& s, std::uint8_t code);
