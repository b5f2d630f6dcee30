#include "protos/jabber/session/sasl.h"

#include "common/base64.h"
#include "common/md5.h"
#include "common/packer.h"
#include "platform/system.h"
#include "protos/jabber/xml/xml_text.h"

#include <map>

namespace jabber {

namespace {

constexpr size_t kMaxChallengePairs = 100;

// A missing key reads as an empty text.
using Challenge = std::map<std::string, std::string>;

std::string_view TakeUntil(std::string_view& text, char end)
{
    const std::string_view taken = text.substr(0, text.find(end));
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

Challenge ParseChallenge(std::string_view encoded)
{
    const Bytes decoded = DecodeBase64(encoded).value_or(Bytes());
    std::string_view text = AsChars(decoded);
    Challenge pairs;
    for (size_t count = 0; count < kMaxChallengePairs && text.find('=') != text.npos; ++count) {
        const std::string_view key = TakeUntil(text, '=');
        const bool quoted = text.starts_with('"');
        text.remove_prefix(quoted ? 1 : 0);
        if (quoted && text.find('"') == text.npos)
            break;
        const std::string_view value = TakeUntil(text, quoted ? '"' : ',');
        pairs.emplace(key, value.substr(0, value.find_last_not_of(kXmlBlanks) + 1));
        text.remove_prefix(std::min(text.find_first_not_of(", \t\r\n"), text.size()));
    }
    return pairs;
}

std::string HexMd5(const std::string& text)
{
    return ToHex(CMD5::Hash(text));
}

std::string MakeClientNonce()
{
    CMD5::Digest random;
    platform::FillRandom(random);
    return ToHex(random);
}

} // namespace

std::string DigestMd5Response(const DigestMd5Fields& fields, std::string_view method)
{
    const auto& [user, realm, password, nonce, clientNonce, digestUri] = fields;
    const CMD5::Digest secret = CMD5::Hash(user + ':' + realm + ':' + password);
    const std::string session = HexMd5(std::string(AsChars(secret)) + ':' + nonce + ':' + clientNonce);
    return HexMd5(session + ':' + nonce + ":00000001:" + clientNonce +
                  ":auth:" + HexMd5(std::string(method) + ':' + digestUri));
}

std::optional<std::string> SaslPlain::InitialResponse()
{
    const auto& [user, domain, password] = m_credentials;
    return EncodeBase64(AsBytes(user + '@' + domain + '\0' + user + '\0' + password));
}

std::optional<std::string> SaslDigestMd5::Respond(std::string_view challenge)
{
    if (!m_expectedProof.empty()) {
        CheckProof(challenge);
        return std::nullopt;
    }

    const auto& [user, domain, password] = m_credentials;
    Challenge pairs = ParseChallenge(challenge);
    const std::string& realm = pairs["realm"];
    const std::string& nonce = pairs["nonce"];
    const DigestMd5Fields fields{user, realm, password, nonce, MakeClientNonce(), "xmpp/" + domain};

    m_expectedProof = DigestMd5Response(fields, "");
    return EncodeBase64(AsBytes("username=\"" + user + "\",realm=\"" + realm + "\",nonce=\"" + nonce + "\",cnonce=\"" +
                                fields.clientNonce + "\",nc=00000001,qop=auth,digest-uri=\"" + fields.digestUri +
                                "\",charset=utf-8,response=" + DigestMd5Response(fields, "AUTHENTICATE")));
}

bool SaslDigestMd5::AcceptSuccess(std::string_view text)
{
    CheckProof(text);
    return *m_proven;
}

void SaslDigestMd5::CheckProof(std::string_view text)
{
    if (!m_proven)
        m_proven = !m_expectedProof.empty() && ParseChallenge(text)["rspauth"] == m_expectedProof;
}

} // namespace jabber
