#include "protos/tuk/directory/details.h"

#include "protos/tuk/wire/fields.h"

namespace tuk {
namespace {

using namespace detail_keys;

struct ReplyField {
    DetailKey key;
    size_t bytesSkippedBefore = 0;
};

constexpr ReplyField kMetaBasicInfo[] = {{kNick},
                                         {kFirstName},
                                         {kLastName},
                                         {kEmail},
                                         {kHomeCity},
                                         {kHomeState},
                                         {kHomePhone},
                                         {kHomeFax},
                                         {kHomeAddress},
                                         {kCellPhone},
                                         {kHomeZip},
                                         {kHomeCountry},
                                         {kGmtOffset},
                                         {kAuthorizationFlag},
                                         {kWebAwareFlag},
                                         {kDirectConnection},
                                         {kPublishEmailFlag}};

constexpr ReplyField kMetaWorkInfo[] = {{kWorkCity},    {kWorkState}, {kWorkPhone},   {kWorkFax},
                                        {kWorkAddress}, {kWorkZip},   {kWorkCountry}, {kCompany},
                                        {kDepartment},  {kPosition},  {kOccupation},  {kWorkWebPage}};

constexpr ReplyField kMetaMoreInfo[] = {
    {kAge},         {kGender},        {kHomePage},      {kBirthYear},         {kBirthMonth},
    {kBirthDay},    {kLanguage1},     {kLanguage2},     {kLanguage3},         {kOriginCity, 2},
    {kOriginState}, {kOriginCountry}, {kMaritalStatus}, {kLocalizationId, 4}, {kLocalizationEmail, 8}};

constexpr ReplyField kMetaAboutInfo[] = {{kAbout}};

constexpr ReplyField kMetaInterestsInfo[] = {{kInterest1}, {kInterestKeys1}, {kInterest2}, {kInterestKeys2},
                                             {kInterest3}, {kInterestKeys3}, {kInterest4}, {kInterestKeys4}};

uint32_t ReadNumber(ByteReader& in, DetailWidth width)
{
    return width == DetailWidth::Word ? in.U16LE() : in.U8();
}

std::vector<Detail> ReadFields(ByteReader& in, std::span<const ReplyField> fields)
{
    std::vector<Detail> details;
    for (const auto& [key, skipped] : fields) {
        in.Skip(skipped);
        DetailValue value;
        if (key.width == DetailWidth::Text) {
            value.cameAs = ReadMetaBytes(in);
            value.text = DecodeStoredText(value.cameAs);
        } else {
            value.number = ReadNumber(in, key.width);
        }
        if (!in.Ok())
            break;
        details.push_back({key, std::move(value)});
    }
    return details;
}

// The interests past the reply's count are cleared.
std::vector<Detail> ReadInterests(ByteReader& in)
{
    const std::span fields(kMetaInterestsInfo);
    const size_t sent = std::min<size_t>(2 * in.U8(), fields.size());
    std::vector<Detail> details = ReadFields(in, fields.first(sent));
    if (in.Ok()) {
        for (const ReplyField& field : fields.subspan(sent))
            details.push_back({field.key, {}});
    }
    return details;
}

} // namespace

std::vector<Detail> ReadDetails(const MetaDataReply& reply)
{
    if (!reply.IsSuccess())
        return {};

    ByteReader in(reply.fields);
    switch (reply.subtype) {
    case MetaSubtype::BasicInfo: return ReadFields(in, kMetaBasicInfo);
    case MetaSubtype::WorkInfo: return ReadFields(in, kMetaWorkInfo);
    case MetaSubtype::MoreInfo: return ReadFields(in, kMetaMoreInfo);
    case MetaSubtype::AboutInfo: return ReadFields(in, kMetaAboutInfo);
    case MetaSubtype::InterestsInfo: return ReadInterests(in);
    default: return {};
    }
}

Bytes ReceivedBytes::Find(std::u16string_view key) const
{
    const std::scoped_lock lock(m_lock);
    const auto bytes = m_bytes.find(key);
    return bytes != m_bytes.end() ? bytes->second : Bytes();
}

void ReceivedBytes::Set(std::u16string_view key, ByteSpan bytes)
{
    const std::scoped_lock lock(m_lock);
    if (const auto kept = m_bytes.find(key); kept != m_bytes.end())
        m_bytes.erase(kept);
    if (!bytes.empty())
        m_bytes.emplace(key, Bytes(bytes.begin(), bytes.end()));
}

std::optional<DetailValue> DetailsStore::Find(const DetailKey& key) const
{
    const std::optional<Bytes> stored = m_read(key.name);
    if (!stored)
        return std::nullopt;
    if (key.width == DetailWidth::Text)
        return DetailValue{.text = CRyvString::FromUtf8(*stored),
                           .cameAs = m_received ? m_received->Find(key.name) : Bytes()};
    ByteReader in(*stored);
    return DetailValue{.number = ReadNumber(in, key.width)};
}

void DetailsStore::Set(const DetailKey& key, const DetailValue& value) const
{
    ByteWriter out;
    switch (key.width) {
    case DetailWidth::Text:
        out.Bytes(value.text.ToUtf8());
        if (m_received)
            m_received->Set(key.name, value.cameAs);
        break;
    case DetailWidth::Word: out.U16LE(value.number); break;
    case DetailWidth::Byte: out.U8(value.number); break;
    }
    m_write(key.name, out.Data());
}

} // namespace tuk
