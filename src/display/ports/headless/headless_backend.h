// A backend with no window, for tests and tools: scripted keys, a virtual clock whose waits
// return at once (each one recorded), and every presented frame readable. A test double, not a
// port to copy: docs/ports.md lists what a new window port fills in.
//
// [X] Keys: scripted codes, each when the program waits for one
// [X] Chords: scripted among the keys
// [X] Fullscreen: counted, nothing shown
// [X] Speech: every sentence recorded (speak, toggleSpeech)
// [ ] Message box: none, the text console's words go to standard output (showMessageBox)
// [X] Taps: the places recorded (setTapAreas)
// [X] Offered keys: the keys recorded, with their labels (offerKeys)
// [X] Captions: the band's words recorded, in order (showCaption, clearCaptions)
// [X] Text entry: each line recorded (showTextEntry, endTextEntry)
// [ ] One wait: the layer's own (waitForEventsThenSleep)
// [X] Kept match: the run's record in memory, as tests set it (keptRecord, keepRecord, dropRecord)
// LIMITATIONS: no window; waits return at once on a virtual clock, on their deadline unless told
// to land late.
// DEPENDENCIES: none beyond the layer.
#pragma once

#include "display/bgi/backend.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class HeadlessBackend : public Backend {
  public:
    // Keys handed over one at a time, each when the program waits for a key with none queued.
    void type(std::initializer_list<int> codes);
    void type(const std::string& text);
    // A window chord, in the script after the keys typed so far; `repeat` as a held key repeats
    // it.
    void pressChord(WindowChord chord, bool repeat = false);
    // The window closed by its user, in the script after the keys typed so far.
    void closeWindow();
    // A key that arrives while the program sleeps: queued once the clock passes `at`.
    void typeAt(std::uint64_t at, int code);
    // The next finite waits each end this many ms past their deadline, in order, as a busy
    // browser's timers land; the waits after them on time.
    void landLate(const std::vector<std::uint64_t>& late) {
        late_.assign(late.begin(), late.end());
    }
    // The program's own work between waits: the clock moves on `ms`.
    void work(std::uint64_t ms) { clock_ += ms; }
    // Called with each frame as it is presented.
    std::function<void(const Framebuffer&)> onPresent;
    // Makes open() fail with this code, as a missing display would.
    int failOpenWith = 0;

    // The length in ms of every finite wait, in order.
    const std::vector<std::uint64_t>& sleeps() const { return sleeps_; }
    // For long runs, which would otherwise keep every wait they ever made.
    void clearSleeps() { sleeps_.clear(); }
    std::size_t scriptLeft() const { return script_.size(); }
    // How many times the window was toggled to or from fullscreen.
    int fullscreenToggles() const { return toggles_; }
    // The places a tap answers now, as the program last set them.
    const std::vector<TapArea>& tapAreas() const { return tapAreas_; }
    // The keys offered now, as the program last offered them, labels in UTF-8.
    struct Offered {
        int key;
        std::string label;
    };
    const std::vector<Offered>& offeredKeys() const { return offered_; }
    // The captions shown since they were last cleared, in order, in UTF-8.
    struct Shown {
        std::string line;
        Caption kind;
    };
    const std::vector<Shown>& captions() const { return captions_; }
    // Every sentence handed to speak(), in order, with its kind.
    struct Spoken {
        std::string sentence;
        Speech kind;
    };
    const std::vector<Spoken>& spoken() const { return spoken_; }
    void clearSpoken() { spoken_.clear(); }
    // How many times the player turned speech on or off; speech starts off, as with no screen
    // reader, and each toggle's words are among the sentences spoken.
    int speechToggles() const { return speechToggles_; }
    // Each line the program showed as read (showTextEntry), in order, and nothing for each end.
    const std::vector<std::optional<std::string>>& textEntries() const { return textEntries_; }

    // The port's storage of the run's record: none kept while unset, as on a desktop.
    std::optional<std::string> record;
    // Called with each record kept, as the program keeps it.
    std::function<void(const std::string&)> onKeep;
    // Why each record given up was, in order.
    const std::vector<RecordEnd>& dropped() const { return dropped_; }

    int open(std::string& error) override;
    void present(const Framebuffer& frame) override;
    void collectEvents(Input& input) override;
    // The clock jumps to the deadline; with `forever`, the script's next event is pending. With
    // no key queued and the script empty, a wait for a key throws std::runtime_error.
    void waitForEvents(std::uint64_t deadline) override;
    void sleepPrecisely(std::uint64_t deadline) override;
    std::uint64_t now() override { return clock_; }
    void toggleFullscreen() override { ++toggles_; }
    void setTapAreas(std::span<const TapArea> areas) override {
        tapAreas_.assign(areas.begin(), areas.end());
    }
    void offerKeys(std::span<const OfferedKey> keys) override {
        offered_.clear();
        for (const OfferedKey& k : keys) {
            offered_.push_back({k.key, std::string(k.label)});
        }
    }
    void showCaption(const std::string& line, Caption kind) override {
        captions_.push_back({line, kind});
    }
    void clearCaptions() override { captions_.clear(); }
    void speak(const std::string& sentence, Speech kind) override {
        spoken_.push_back({sentence, kind});
    }
    void toggleSpeech(const std::string& on, const std::string& off) override {
        ++speechToggles_;
        spoken_.push_back({speechToggles_ % 2 == 1 ? on : off, Speech::question});
    }
    void showTextEntry(const std::string& typed) override { textEntries_.emplace_back(typed); }
    void endTextEntry() override { textEntries_.emplace_back(); }
    std::optional<std::string> keptRecord() override { return record; }
    void keepRecord(const std::string& kept) override;
    void dropRecord(RecordEnd why) override;

  private:
    struct Scripted {
        enum Kind { key, windowChord, close } kind;
        std::uint8_t code;
        WindowChord chord = WindowChord::none;
        bool repeat = false;
    };
    struct Timed {
        std::uint64_t at;
        std::uint8_t code;
    };
    void advance(std::uint64_t deadline);

    std::deque<Scripted> script_;
    std::optional<Scripted> pending_;
    std::vector<Timed> timed_;
    std::vector<std::uint64_t> sleeps_;
    std::deque<std::uint64_t> late_;
    std::vector<TapArea> tapAreas_;
    std::vector<Offered> offered_;
    std::vector<Shown> captions_;
    std::vector<std::optional<std::string>> textEntries_;
    // Where the finite wait in progress began: its stretches end with a precise sleep.
    std::optional<std::uint64_t> waitStart_;
    std::uint64_t clock_ = 0;
    int toggles_ = 0;
    std::vector<Spoken> spoken_;
    int speechToggles_ = 0;
    std::vector<RecordEnd> dropped_;
};
