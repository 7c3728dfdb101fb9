// Feeds the record reader any text, as a page's storage may hold it, taking the build it names
// for this one's so that the entries are read too; a record it accepts is written again and reads
// back the same.
#include "display/bgi/match_record.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t start = text.find(';') + 1;
    const std::string_view build =
        start == 0 ? std::string_view{} : text.substr(start, text.find(';', start) - start);
    const DecodedRecord read = decodeRecord(text, build);
    if (!read.record) {
        return 0;
    }
    const DecodedRecord again = decodeRecord(encodeRecord(*read.record, build), build);
    if (!again.record || again.record->entries != read.record->entries ||
        again.record->frame != read.record->frame) {
        std::abort();
    }
    return 0;
}
