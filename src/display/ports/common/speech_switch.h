// Whether a desktop port speaks. Each desktop platform says whether its screen reader runs
// (a flag of the system's, or a property on the session bus read a little later), and the
// player's chord turns speech on and off: speech is on while the screen reader runs, and from
// the moment the chord is first pressed the chord alone decides, whatever the platform says
// then or later.
#pragma once

#include <optional>

class SpeechSwitch {
  public:
    // What the platform says of its screen reader, once it knows.
    void screenReaderRuns(bool runs) { screenReader_ = runs; }
    // The chord; returns whether speech is now on.
    bool toggle() {
        chosen_ = !on();
        return *chosen_;
    }
    bool on() const { return chosen_.value_or(screenReader_.value_or(false)); }
    // The chord has been pressed: the platform's screen reader no longer decides.
    bool chosen() const { return chosen_.has_value(); }
    // Off, and known to be: the platform has answered no, or the chord turned speech off. Until
    // either, sentences wait for the answer.
    bool off() const { return !on() && (chosen_ || screenReader_); }

  private:
    std::optional<bool> chosen_;
    std::optional<bool> screenReader_;
};
