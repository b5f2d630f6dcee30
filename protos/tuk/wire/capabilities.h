#pragma once

#include "protos/tuk/wire/known_capabilities.h"
#include "sdk/tlv.h"

#include <span>
#include <vector>

namespace tuk {

// Which of our own programs a contact uses.
enum class ClientKind { Other, Desktop, Pda, Symbian, Mobile, Ostrel };

// Look-ups in kKnownCapabilities.
class CapabilityTable {
public:
    static const CapabilityRecord* FindByGuid(const CapabilityGuid& guid);
    static const CapabilityRecord* FindByCodeName(std::string_view codeName);

    // The long capabilities of a user-info block, then its short ones. An unknown one has no names.
    static std::vector<CapabilityRecord> CollectContactCapabilities(const CTlvChain& userInfo);
    // Only the first `length` bytes are compared.
    static bool HasCapability(std::span<const CapabilityRecord> list, std::string_view codeName, size_t length = 16);
    static ClientKind IdentifyClient(const CTlvChain& userInfo);
};

// For a name that the code spells out; a wrong one does not compile.
consteval CapabilityGuid Capability(std::string_view codeName)
{
    size_t row = 0;
    while (kKnownCapabilities[row].codeName != codeName)
        ++row;
    return kKnownCapabilities[row].guid;
}

struct XStatusTexts {
    CRyvString title;
    CRyvString text;
};

// The user's own texts for each X-status. X-statuses count from 1, and 0 is none.
class XStatusTable {
public:
    static bool IsXStatus(int xStatus) { return xStatus >= 1 && xStatus <= kXStatusCount; }
    static const CapabilityGuid& GuidOf(int xStatus) { return kKnownCapabilities[kFirstXStatusRow + xStatus - 1].guid; }
    // The first X-status that a user-info block announces.
    static int IndexOf(const CTlvChain& userInfo);

    const XStatusTexts& GetTexts(int xStatus) const { return m_texts.at(xStatus - 1); }
    void SetTexts(int xStatus, XStatusTexts texts) { m_texts.at(xStatus - 1) = std::move(texts); }

private:
    std::array<XStatusTexts, kXStatusCount> m_texts;
};

} // namespace tuk
