#include "display/bgi/offered_keys.h"

#include "display/bgi/code_page.h"
#include "display/bgi/layer.h"

#include <algorithm>
#include <array>
#include <string>

void offerKeys(std::span<const OfferedKey> keys) {
    LayerState& s = layer();
    if (!s.open) {
        return;
    }
    // The labels in UTF-8 one after another; each key's view on its own once all are there.
    std::string labels;
    std::array<std::size_t, maxOfferedKeys + 1> ends{};
    const std::size_t n = std::min(keys.size(), maxOfferedKeys);
    for (std::size_t i = 0; i < n; ++i) {
        appendUtf8FromCodePage(labels, keys[i].label);
        ends[i + 1] = labels.size();
    }
    std::array<OfferedKey, maxOfferedKeys> utf8{};
    for (std::size_t i = 0; i < n; ++i) {
        utf8[i] = {keys[i].key, std::string_view(labels).substr(ends[i], ends[i + 1] - ends[i])};
    }
    s.backend->offerKeys({utf8.data(), n});
}
