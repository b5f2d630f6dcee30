/*
 * Implements the Crypto interface with OpenSSL, inside the module that Crypto::Get loads.
 * GetCrypto hands out one shared object without state of its own; each cipher run has its own
 * context.
 */
#include "platform/crypto/crypto.h"
#include "platform/crypto/openssl_tls.h"
#include "platform/library.h"

#include <openssl/evp.h>

namespace platform {

namespace {

class OpenSslCrypto final : public Crypto {
public:
    bool RunCipher(Direction direction, const Key& key, const uint8_t* nonce, std::span<const uint8_t> in, uint8_t* out,
                   uint8_t* tag) const override
    {
        const bool encrypt = direction == Direction::Encrypt;
        const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                     EVP_CIPHER_CTX_free);
        int size = 0;
        // Decrypting needs the expected tag before the final step, which checks it; encrypting can
        // read the tag only after that step. Decrypted bytes reach `out` before the check, so the
        // caller must discard them on false. The nonce has GCM's default length, so none is set.
        return cipher && EVP_CipherInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce, encrypt) == 1 &&
               EVP_CipherUpdate(cipher.get(), out, &size, in.data(), static_cast<int>(in.size())) == 1 &&
               (encrypt || EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) == 1) &&
               EVP_CipherFinal_ex(cipher.get(), out + size, &size) == 1 &&
               (!encrypt || EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) == 1);
    }

    std::unique_ptr<TlsSession> CreateTlsSession(const std::string& host) const override
    {
        return OpenSslTls::Create(host);
    }
};

} // namespace

// Crypto::Get looks this up by name and casts it to this signature, so the two must change
// together.
RYV_EXPORT const Crypto* GetCrypto()
{
    static const OpenSslCrypto crypto;
    return &crypto;
}

} // namespace platform
