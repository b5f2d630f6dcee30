#include "app/services/settings_file.h"

#include <cstdlib>

// Whatever was read, saving it gives a file that loads and saves to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Services;
    const Bytes saved = SerializeSettings(ParseSettings({data, size}));
    if (SerializeSettings(ParseSettings(saved)) != saved)
        std::abort();
    return 0;
}
