/*
 * Encrypts small secrets for storage and opens them again, using one random key per user that is
 * kept in a file apart from the stored values. Protecting creates that file on first use and then
 * reads it back; opening only reads it, since a fresh key could not open old values. The marker at
 * the front decides whether a value is decrypted or passed through as it is. The key is read anew
 * for each call, and a failure gives an empty result.
 */
#include "platform/data_protection.h"

#include "platform/crypto/crypto.h"
#include "platform/log.h"
#include "platform/system.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A protected value is the marker, the nonce, the AES-256-GCM cipher text and its tag. No UTF-8 text begins with 0xFF.
constexpr std::array<uint8_t, 8> kMarker{0xFF, 'R', 'Y', 'V', 'D', 'P', 0, 1};
constexpr size_t kNonceSize = Crypto::kNonceSize;
constexpr size_t kTagSize = Crypto::kTagSize;
constexpr size_t kOverhead = kMarker.size() + kNonceSize + kTagSize;

using Key = Crypto::Key;
using Direction = Crypto::Direction;

std::optional<std::filesystem::path> KeyPath()
{
    // A relative XDG_CONFIG_HOME, such as "conf", is passed over for HOME, because it would name a
    // different key in each working directory.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::filesystem::path(config) / "ryv/key";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config/ryv/key";
    LogFailure("cannot find the key for stored passwords", "HOME is not set");
    return std::nullopt;
}

// The key gets its name only when it is whole, and by link(), which never replaces one that another copy of the
// program has made meanwhile.
void CreateKey(const std::filesystem::path& path)
{
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path().parent_path(), ignored);
    // Only this last folder is made for the owner alone. Errors go unchecked here, since without
    // the folder mkostemp() fails below.
    mkdir(path.parent_path().c_str(), S_IRWXU);

    std::string draft = path.string() + ".XXXXXX";
    const int file = mkostemp(draft.data(), O_CLOEXEC);
    if (file < 0)
        return LogSystemFailure("cannot create " + path.string());
    Key key;
    FillRandom(key);
    // The bytes are flushed before the name appears, so that a crash does not leave a short key
    // under it. EEXIST counts as success: the other copy's key is then the one to use.
    const bool made = write(file, key.data(), key.size()) == std::ssize(key) && fsync(file) == 0 &&
                      (link(draft.c_str(), path.c_str()) == 0 || errno == EEXIST);
    if (!made)
        LogSystemFailure("cannot create " + path.string());
    close(file);
    unlink(draft.c_str());
}

std::optional<Key> ReadKey(const std::filesystem::path& path)
{
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        LogSystemFailure("cannot read " + path.string());
        return std::nullopt;
    }
    Key key;
    const bool whole = read(file, key.data(), key.size()) == std::ssize(key);
    close(file);
    if (!whole) {
        LogFailure("cannot read " + path.string(), "it is not a key");
        return std::nullopt;
    }
    return key;
}

} // namespace

std::vector<uint8_t> ProtectData(std::span<const uint8_t> secret)
{
    const auto path = secret.empty() ? std::nullopt : KeyPath();
    if (!path)
        return {};
    if (access(path->c_str(), F_OK) != 0)
        CreateKey(*path);
    // Read back even when just created, as another process may have won the link() and both must
    // encrypt with the same key.
    const std::optional<Key> key = ReadKey(*path);
    if (!key)
        return {};

    std::vector<uint8_t> stored(kOverhead + secret.size());
    // copy() returns the end of the marker, so each pointer starts where the previous part stops;
    // the tag lands at text + secret.size().
    uint8_t* const nonce = std::ranges::copy(kMarker, stored.data()).out;
    uint8_t* const text = nonce + kNonceSize;
    FillRandom({nonce, kNonceSize});
    const Crypto* const crypto = Crypto::Get();
    if (!crypto || !crypto->RunCipher(Direction::Encrypt, *key, nonce, secret, text, text + secret.size())) {
        LogFailure("cannot protect a password", "the cipher is not available");
        return {};
    }
    return stored;
}

std::vector<uint8_t> UnprotectData(std::span<const uint8_t> stored)
{
    if (!IsProtectedData(stored))
        return {stored.begin(), stored.end()};
    const auto path = KeyPath();
    const auto key = path ? ReadKey(*path) : std::nullopt;
    const Crypto* const crypto = key ? Crypto::Get() : nullptr;
    if (!crypto)
        return {};

    // An empty secret is never protected, so a marked value of exactly kOverhead bytes is damaged.
    // The test also keeps the subtraction below from wrapping around.
    if (stored.size() > kOverhead) {
        const uint8_t* const nonce = stored.data() + kMarker.size();
        std::array<uint8_t, kTagSize> tag;
        std::ranges::copy(stored.last(kTagSize), tag.begin());
        std::vector<uint8_t> secret(stored.size() - kOverhead);
        if (crypto->RunCipher(Direction::Decrypt, *key, nonce, {nonce + kNonceSize, secret.size()}, secret.data(),
                              tag.data()))
            return secret;
    }
    LogFailure("cannot read a stored password", "it is damaged, or was protected with another key");
    return {};
}

bool IsProtectedData(std::span<const uint8_t> stored)
{
    return stored.size() >= kMarker.size() && std::ranges::equal(stored.first(kMarker.size()), kMarker);
}

} // namespace platform
