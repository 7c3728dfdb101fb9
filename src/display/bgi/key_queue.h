// The type-ahead between the keyboard and getch(), bounded as the PC's keyboard buffer was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

// Key codes as getch() returns them, in the order typed. A key without a character is pushed as
// 0 and then its code, and the two are one keystroke. At most `capacity` keystrokes wait; one
// that does not fit is dropped whole, both codes of a pair alike, so a held key cannot answer
// more than that many questions ahead.
class KeyQueue {
  public:
    static constexpr std::size_t capacity = 15;

    void push_back(std::uint8_t code);
    void pop_front();
    std::uint8_t front() const { return codes_.front(); }
    bool empty() const { return codes_.empty(); }
    // Codes waiting, the second halves of pairs included.
    std::size_t size() const { return codes_.size(); }
    auto begin() const { return codes_.begin(); }
    auto end() const { return codes_.end(); }

  private:
    std::deque<std::uint8_t> codes_;
    // Keystrokes whose first code is still queued: once its 0 is read, a pair's second code
    // waits outside the count, as the C library held it while the keyboard buffer moved on.
    std::size_t keystrokes_ = 0;
    // The last code pushed was a 0, so the next one completes its pair, and goes where it went.
    bool secondDue_ = false;
    bool secondKept_ = false;
    // The front code is the second half of a pair whose 0 has been read.
    bool frontIsSecond_ = false;
};
