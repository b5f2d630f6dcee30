#pragma once

// The meta family: stored messages and the user directory. Inside its one TLV everything is little-endian.

#include "common/time.h"
#include "protos/tuk/wire/framing.h"
#include "sdk/tlv.h"

namespace tuk {

enum class MetaType : uint16_t {
    OfflineMessagesRequest = 0x003C,
    DeleteOfflineMessages = 0x003E,
    OfflineMessage = 0x0041,
    EndOfOfflineMessages = 0x0042,
    Request = 0x07D0,
    Data = 0x07DA,
};

enum class MetaSubtype : uint16_t {
    BasicInfo = 0x00C8,
    WorkInfo = 0x00D2,
    MoreInfo = 0x00DC,
    AboutInfo = 0x00E6,
    InterestsInfo = 0x00F0,
    UserFound = 0x01A4,
    LastUserFound = 0x01AE,
    FullInfoRequest = 0x04D0,
    SearchByDetails = 0x055F,
    SearchByNumber = 0x0569,
    SearchByEmail = 0x0573,
    SaveDetails = 0x0C3A,
};

// The fields of the directory, as searches and saved details name them.
namespace meta_tlv {

inline constexpr uint16_t kNumber = 0x0136;
inline constexpr uint16_t kFirstName = 0x0140;
inline constexpr uint16_t kLastName = 0x014A;
inline constexpr uint16_t kNick = 0x0154;
inline constexpr uint16_t kEmail = 0x015E;
inline constexpr uint16_t kAgeRange = 0x0168;
inline constexpr uint16_t kGender = 0x017C;
inline constexpr uint16_t kLanguage = 0x0186;
inline constexpr uint16_t kCity = 0x0190;
inline constexpr uint16_t kState = 0x019A;
inline constexpr uint16_t kCountry = 0x01A4;
inline constexpr uint16_t kCompany = 0x01AE;
inline constexpr uint16_t kDepartment = 0x01B8;
inline constexpr uint16_t kPosition = 0x01C2;
inline constexpr uint16_t kOccupation = 0x01CC;
inline constexpr uint16_t kInterests = 0x01EA;
inline constexpr uint16_t kHomePage = 0x0213;
inline constexpr uint16_t kOnlineOnly = 0x0230;
inline constexpr uint16_t kBirthday = 0x023A;
inline constexpr uint16_t kAbout = 0x0258;
inline constexpr uint16_t kAddress = 0x0262;
inline constexpr uint16_t kZip = 0x026C;
inline constexpr uint16_t kPhone = 0x0276;
inline constexpr uint16_t kFax = 0x0280;
inline constexpr uint16_t kCellPhone = 0x028A;
inline constexpr uint16_t kWorkAddress = 0x0294;
inline constexpr uint16_t kWorkCity = 0x029E;
inline constexpr uint16_t kWorkState = 0x02A8;
inline constexpr uint16_t kWorkCountry = 0x02B2;
inline constexpr uint16_t kWorkZip = 0x02BC;
inline constexpr uint16_t kWorkPhone = 0x02C6;
inline constexpr uint16_t kWorkFax = 0x02D0;
inline constexpr uint16_t kWorkWebPage = 0x02DA;
inline constexpr uint16_t kOriginCity = 0x0320;
inline constexpr uint16_t kOriginState = 0x032A;
inline constexpr uint16_t kOriginCountry = 0x0334;
inline constexpr uint16_t kMaritalStatus = 0x033E;

} // namespace meta_tlv

// This and MetaDataReply point into the frame that they were read from.
struct MetaReplyPacket {
    MetaType type{};
    uint16_t requestId = 0;
    ByteSpan data;

    static std::optional<MetaReplyPacket> Unpack(ByteReader in);
};

struct MetaDataReply {
    MetaSubtype subtype{};
    uint8_t result = 0;
    ByteSpan fields;

    static std::optional<MetaDataReply> Unpack(const MetaReplyPacket& reply);
    bool IsSuccess() const { return result == 0x0A; }
    bool IsOfSearch() const { return subtype == MetaSubtype::UserFound || subtype == MetaSubtype::LastUserFound; }
};

struct OfflineMessageRecord {
    uint32_t sender = 0;
    // When the server took it, given in UTC. None where the record has no date.
    std::optional<CRyvTime> sentAt;
    CRyvString text;

    static std::optional<OfflineMessageRecord> Unpack(const MetaReplyPacket& reply);
};

struct SearchResultRecord {
    uint32_t number = 0;
    CRyvString nick;
    CRyvString firstName;
    CRyvString lastName;
    CRyvString email;
    // 0 offline, 1 online, anything else not told.
    uint16_t status = 0;
    uint8_t gender = 0;
    uint16_t age = 0;

    // Nothing when nobody was found.
    static std::optional<SearchResultRecord> Unpack(const MetaDataReply& reply);
};

// The criteria of the search pages. An empty text and a code of 0 or all ones stand for "any".
struct SearchRequest {
    uint32_t number = 0;
    CRyvString email;
    bool onlineOnly = false;
    CRyvString nick;
    CRyvString firstName;
    CRyvString lastName;
    uint8_t language = 0;
    uint8_t gender = 0;
    uint8_t minAge = 0;
    uint8_t maxAge = 0;
    uint8_t maritalStatus = 0;
    uint16_t country = 0;
    CRyvString city;
    uint16_t occupation = 0;
    uint16_t interests = 0;
    CRyvString keywords;
};

// Who asks, and the ids that the replies will carry.
struct MetaAddress {
    uint32_t owner = 0;
    uint16_t requestId = 0;
    uint32_t snacRequestId = 0;
};

Packet OfflineMessagesRequest(uint32_t owner);
Packet DeleteOfflineMessagesRequest(uint32_t owner, uint16_t requestId);
// Asks for all details of a user.
Packet MetaValueRequest(const MetaAddress& address, uint32_t number);
// Saves own details; their values are little-endian already.
Packet MetaTlvRequest(const MetaAddress& address, const CTlvChain& details);
Packet MetaSearchByNumber(const MetaAddress& address, uint32_t number);

// Servers compare a term with the bytes that each client sent: older clients sent code page 1251, clients of today
// UTF-8. So a search goes with its terms in 1251, each where 1251 holds it, even where those bytes would read as UTF-8
// ("Ні" is CD B3); and again in UTF-8, in a search of its own, where that changes a term.
enum class TermForm { Cp1251, Utf8 };
Packet MetaSearchByEmail(const MetaAddress& address, const CRyvString& email, TermForm form = TermForm::Cp1251);
Packet MetaSearchByDetails(const MetaAddress& address, const SearchRequest& criteria, TermForm form = TermForm::Cp1251);

} // namespace tuk
