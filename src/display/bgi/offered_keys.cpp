#include "display/bgi/offered_keys.h"

#include "display/bgi/code_page.h"
#include "display/bgi/layer.h"

#include <string>
#include <vector>

void offerKeys(std::span<const OfferedKey> keys) {
    LayerState& s = layer();
    if (!s.open) {
        return;
    }
    std::vector<std::string> labels(keys.size());
    std::vector<OfferedKey> utf8(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        appendUtf8FromCodePage(labels[i], keys[i].label);
        utf8[i] = {keys[i].key, labels[i]};
    }
    s.backend->offerKeys(utf8);
}
