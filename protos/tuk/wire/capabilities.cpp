#include "protos/tuk/wire/capabilities.h"

#include "protos/tuk/wire/fields.h"
#include "protos/tuk/wire/user_info.h"

#include <algorithm>

namespace tuk {
namespace {

std::vector<CapabilityGuid> LongCapabilities(const CTlvChain& userInfo)
{
    ByteReader in(TlvValue(userInfo, user_tlv::kCapabilities));
    std::vector<CapabilityGuid> guids(in.Remaining() / sizeof(CapabilityGuid));
    for (CapabilityGuid& guid : guids)
        std::ranges::copy(in.Bytes(guid.size()), guid.begin());
    return guids;
}

template <class Value, class Field>
const CapabilityRecord* FindKnown(const Value& value, Field field)
{
    const auto* found = std::ranges::find(kKnownCapabilities, value, field);
    return found == std::end(kKnownCapabilities) ? nullptr : found;
}

} // namespace

const CapabilityRecord* CapabilityTable::FindByGuid(const CapabilityGuid& guid)
{
    return FindKnown(guid, &CapabilityRecord::guid);
}

const CapabilityRecord* CapabilityTable::FindByCodeName(std::string_view codeName)
{
    return FindKnown(codeName, &CapabilityRecord::codeName);
}

std::vector<CapabilityRecord> CapabilityTable::CollectContactCapabilities(const CTlvChain& userInfo)
{
    std::vector<CapabilityGuid> guids = LongCapabilities(userInfo);
    for (ByteReader in(TlvValue(userInfo, user_tlv::kShortCapabilities)); in.Remaining() >= 2;) {
        CapabilityGuid& guid = guids.emplace_back(Capability("caShortSupport"));
        guid[2] = in.U8();
        guid[3] = in.U8();
    }

    std::vector<CapabilityRecord> records;
    for (const CapabilityGuid& guid : guids) {
        const CapabilityRecord* known = FindByGuid(guid);
        records.push_back(known ? *known : CapabilityRecord{guid});
    }
    return records;
}

bool CapabilityTable::HasCapability(std::span<const CapabilityRecord> list, std::string_view codeName, size_t length)
{
    const CapabilityRecord* wanted = FindByCodeName(codeName);
    return wanted && std::ranges::any_of(list, [&](const CapabilityRecord& record) {
               return std::equal(record.guid.begin(), record.guid.begin() + length, wanted->guid.begin());
           });
}

ClientKind CapabilityTable::IdentifyClient(const CTlvChain& userInfo)
{
    static constexpr struct {
        std::string_view codeName;
        size_t length;
        ClientKind kind;
    } kClients[] = {
        {"caRyvPDA", 16, ClientKind::Pda},       {"caRyvPDASymbian", 16, ClientKind::Symbian},
        {"caRyvMobile", 16, ClientKind::Mobile}, {"caRyvOstrel", 16, ClientKind::Ostrel},
        {"caRyv", 10, ClientKind::Desktop}, // the rest is its version
    };

    const auto capabilities = CollectContactCapabilities(userInfo);
    for (const auto& [codeName, length, kind] : kClients) {
        if (HasCapability(capabilities, codeName, length))
            return kind;
    }
    return ClientKind::Other;
}

int XStatusTable::IndexOf(const CTlvChain& userInfo)
{
    for (const CapabilityGuid& guid : LongCapabilities(userInfo)) {
        for (int xStatus = 1; xStatus <= kXStatusCount; ++xStatus) {
            if (guid == GuidOf(xStatus))
                return xStatus;
        }
    }
    return 0;
}

} // namespace tuk
