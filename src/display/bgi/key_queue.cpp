/*
 * Keeps both codes of a pair together, whether queued or dropped, and counts them as one
 * keystroke.
 */
#include "display/bgi/key_queue.h"

void KeyQueue::push_back(std::uint8_t code) {
    // With 15 keystrokes waiting, 0 then 72 are both dropped.
    if (secondDue_) {
        secondDue_ = false;
        if (secondKept_) {
            codes_.push_back(code);
        }
        return;
    }
    secondDue_ = code == 0;
    secondKept_ = keystrokes_ < capacity;
    if (secondKept_) {
        ++keystrokes_;
        codes_.push_back(code);
    }
}

// The queue must not be empty.
void KeyQueue::pop_front() {
    const std::uint8_t code = codes_.front();
    codes_.pop_front();
    if (frontIsSecond_) {
        frontIsSecond_ = false;
        return;
    }
    --keystrokes_;
    frontIsSecond_ = code == 0;
}
