#include "display/bgi/key_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> codes(const KeyQueue& q) {
    return {q.begin(), q.end()};
}

// `n` times the codes of one keystroke, pushed the way a backend pushes them.
void pushKeys(KeyQueue& q, int n, std::initializer_list<std::uint8_t> keystroke) {
    for (int i = 0; i < n; ++i) {
        for (std::uint8_t c : keystroke) {
            q.push_back(c);
        }
    }
}

std::vector<int> repeated(int n, std::initializer_list<int> keystroke) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) {
        v.insert(v.end(), keystroke);
    }
    return v;
}

std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Overflow {
    const char* name;
    int singles;     // 'a' keystrokes first
    int pairs;       // then F1 keystrokes (0, 59)
    int lastSingles; // then 'z' keystrokes
    std::vector<int> kept;
};

TEST(KeyQueue, HoldsFifteenKeystrokesAndDropsTheRestWhole) {
    const Overflow cases[] = {
        {"23 repeats of a held key", 23, 0, 0, repeated(15, {'a'})},
        {"exactly full", 15, 0, 0, repeated(15, {'a'})},
        {"a pair is one keystroke", 14, 1, 1, join(repeated(14, {'a'}), {0, 59})},
        {"a pair that does not fit leaves no half", 15, 1, 1, repeated(15, {'a'})},
        {"pairs alone", 0, 20, 0, repeated(15, {0, 59})},
        {"singles after dropped pairs are dropped too", 0, 16, 3, repeated(15, {0, 59})},
    };
    for (const Overflow& c : cases) {
        KeyQueue q;
        pushKeys(q, c.singles, {'a'});
        pushKeys(q, c.pairs, {0, 59});
        pushKeys(q, c.lastSingles, {'z'});
        EXPECT_EQ(codes(q), c.kept) << c.name;
    }
}

TEST(KeyQueue, ReadingMakesRoomAndAPairLeavesTheCountWithItsZero) {
    KeyQueue q;
    pushKeys(q, 15, {0, 72});
    q.pop_front(); // the first pair's 0: its 72 now waits outside the count
    pushKeys(q, 2, {'b'});
    std::vector<int> expected = repeated(15, {0, 72});
    expected.erase(expected.begin());
    expected.push_back('b');
    EXPECT_EQ(codes(q), expected) << "room for one keystroke more";

    q.pop_front(); // the held 72: no room is freed by it
    q.push_back('c');
    EXPECT_EQ(q.size(), expected.size() - 1);
    EXPECT_EQ(q.front(), 0);

    while (!q.empty()) {
        q.pop_front();
    }
    pushKeys(q, 16, {'d'});
    EXPECT_EQ(codes(q), repeated(15, {'d'})) << "emptied, it takes 15 again";
}

TEST(KeyQueue, APairSplitAcrossReadsStaysWhole) {
    // A backend may hand over a pair's two codes in separate waits, with the 0 read in between.
    KeyQueue q;
    q.push_back(0);
    ASSERT_EQ(q.front(), 0);
    q.pop_front();
    q.push_back(59);
    pushKeys(q, 15, {'e'});
    EXPECT_EQ(codes(q), join({59}, repeated(15, {'e'})));
}

} // namespace
