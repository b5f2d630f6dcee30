/*
 * Loads the crypto module on the first call of Get and keeps the result, so a failed load is not
 * tried again.
 */
#include "platform/crypto/crypto.h"

#include "platform/library.h"

namespace platform {

const Crypto* Crypto::Get()
{
    static const Crypto* const crypto = []() -> const Crypto* {
        void* const module = OpenOwnLibrary(u"libRyvCrypto.so");
        void* const entry = module ? FindExport(module, u"GetCrypto") : nullptr;
        return entry ? reinterpret_cast<const Crypto* (*)()>(entry)() : nullptr;
    }();
    return crypto;
}

} // namespace platform
