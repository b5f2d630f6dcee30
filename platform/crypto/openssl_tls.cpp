/*
 * Runs the client side of a TLS connection without touching a socket. Received bytes enter OpenSSL
 * through Feed, and whatever it wants sent collects in a second memory buffer until TakeOutput.
 * The owner carries bytes both ways, first until Handshake is done and then around Encrypt and
 * Decrypt. Create ties the session to the host name before any byte flows.
 */
#include "platform/crypto/openssl_tls.h"

#include "platform/log.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace platform {

namespace {

bool ExpectPeer(SSL* ssl, const std::string& host)
{
    // To OpenSSL an empty name means any name, and a leading dot any name below it.
    if (host.empty() || host.front() == '.')
        return false;
    // Succeeds only if the host is written as an IP address, which the certificate must then
    // contain. No server name is sent in that case, as that extension carries only DNS names.
    if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str()) == 1)
        return true;
    SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    // The first call sets the name that the certificate must match, the second tells the server
    // which name is wanted.
    return SSL_set1_host(ssl, host.c_str()) == 1 && SSL_set_tlsext_host_name(ssl, host.c_str()) == 1;
}

std::string DescribeFailure(const SSL* ssl)
{
    // Asked first, because a refused certificate says more than the general handshake error it
    // causes.
    if (const long verdict = SSL_get_verify_result(ssl); verdict != X509_V_OK)
        return std::string("certificate refused: ") + X509_verify_cert_error_string(verdict);
    const char* reason = ERR_reason_error_string(ERR_peek_last_error());
    return reason ? reason : "protocol error";
}

} // namespace

std::unique_ptr<TlsSession> OpenSslTls::Create(const std::string& host)
{
    // A context for each connection: connections are rare, and each sees the trust store as it is now.
    const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
    SslPointer ssl(nullptr, SSL_free);
    if (context && SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION) == 1 &&
        SSL_CTX_set_default_verify_paths(context.get()) == 1)
        ssl.reset(SSL_new(context.get()));
    if (ssl)
        SSL_set_bio(ssl.get(), BIO_new(BIO_s_mem()), BIO_new(BIO_s_mem()));
    if (!ssl || !SSL_get_rbio(ssl.get()) || !SSL_get_wbio(ssl.get()) || !ExpectPeer(ssl.get(), host)) {
        LogFailure("cannot secure the connection to " + host, "TLS cannot be set up for this name");
        return nullptr;
    }
    // Without this a client would finish the handshake even if the certificate failed its checks.
    SSL_set_verify(ssl.get(), SSL_VERIFY_PEER, nullptr);
    SSL_set_options(ssl.get(), SSL_OP_NO_RENEGOTIATION);
    SSL_set_connect_state(ssl.get());
    // The session keeps its own reference to the context, which may be released here.
    return std::unique_ptr<TlsSession>(new OpenSslTls(std::move(ssl), host));
}

OpenSslTls::OpenSslTls(SslPointer ssl, std::string host) : m_ssl(std::move(ssl)), m_host(std::move(host)) {}

void OpenSslTls::Feed(std::span<const uint8_t> input)
{
    const std::scoped_lock lock(m_lock);
    BIO_write(SSL_get_rbio(m_ssl.get()), input.data(), static_cast<int>(input.size()));
}

std::vector<uint8_t> OpenSslTls::TakeOutput()
{
    const std::scoped_lock lock(m_lock);
    BIO* pending = SSL_get_wbio(m_ssl.get());
    std::vector<uint8_t> output(BIO_ctrl_pending(pending));
    if (!output.empty())
        BIO_read(pending, output.data(), static_cast<int>(output.size()));
    return output;
}

TlsSession::Progress OpenSslTls::Handshake()
{
    const std::scoped_lock lock(m_lock);
    // SSL_get_error also looks at the thread's error queue, where an old entry would make a mere
    // wait for input look like a failure.
    ERR_clear_error();
    const int result = SSL_do_handshake(m_ssl.get());
    if (result == 1)
        return Progress::Done;
    // A peer that closes during the handshake is classified as Done, which here is a failure.
    return Classify(result) == Progress::NeedsInput ? Progress::NeedsInput : Progress::Failed;
}

bool OpenSslTls::Encrypt(std::span<const uint8_t> plain)
{
    const std::scoped_lock lock(m_lock);
    size_t written = 0;
    // The encrypted record lands in the output buffer and leaves only with the next TakeOutput.
    return SSL_write_ex(m_ssl.get(), plain.data(), plain.size(), &written) == 1;
}

TlsSession::Decrypted OpenSslTls::Decrypt(std::span<uint8_t> plain)
{
    const std::scoped_lock lock(m_lock);
    size_t size = 0;
    // One read gives at most one record, so reading goes on until `plain` is full or the input
    // runs out. An end or a failure is remembered, and later calls return it without reading
    // again.
    while (m_inputProgress == Progress::NeedsInput && size < plain.size()) {
        ERR_clear_error();
        size_t read = 0;
        const int result = SSL_read_ex(m_ssl.get(), plain.data() + size, plain.size() - size, &read);
        if (result != 1) {
            m_inputProgress = Classify(result);
            break;
        }
        size += read;
    }
    // Bytes read before the end are returned along with it, so the caller has to use them before
    // acting on the progress.
    return {size, m_inputProgress};
}

void OpenSslTls::SayFarewell()
{
    const std::scoped_lock lock(m_lock);
    // OpenSSL forbids a shutdown after a fatal error. Otherwise the closing message goes to the
    // output buffer and still has to be taken and sent.
    if (m_inputProgress != Progress::Failed)
        SSL_shutdown(m_ssl.get());
}

TlsSession::Progress OpenSslTls::Classify(int result)
{
    // Must follow the failed call directly, under the same lock. An empty input buffer shows up as
    // WANT_READ, the peer's orderly close as ZERO_RETURN.
    switch (SSL_get_error(m_ssl.get(), result)) {
    case SSL_ERROR_WANT_READ: return Progress::NeedsInput;
    case SSL_ERROR_ZERO_RETURN: return Progress::Done;
    default:
        LogFailure("the secure connection to " + m_host + " failed", DescribeFailure(m_ssl.get()));
        return Progress::Failed;
    }
}

} // namespace platform
