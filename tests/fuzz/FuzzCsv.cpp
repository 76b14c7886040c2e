// Sheet text through the CSV reader: any bytes end in rows of cells, never a crash or unbounded work.
#include <cstdint>
#include <string>

#include "dressing/CSVReader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& row : CSVReader::Read(text))
        for (const auto& [header, cell] : row)
            if (header.size() > size || cell.size() > size) __builtin_trap();
    return 0;
}
