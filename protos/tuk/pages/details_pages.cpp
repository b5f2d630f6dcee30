#include "protos/tuk/pages/details_pages.h"

#include "platform/time.h"
#include "protos/tuk/account.h"
#include "protos/tuk/pages/details_layout.h"
#include "protos/tuk/pages/titled_page.h"
#include "protos/tuk/wire/fields.h"

#include <set>
#include <utility>

namespace tuk {
namespace {

using namespace detail_keys;
using Date = std::chrono::year_month_day;

// Of a text for this machine alone, which any length would fit.
constexpr int kLongestNote = 1023;

std::optional<Date> StoredBirthday(const DetailsStore& store)
{
    const int year = static_cast<int>(store.Get(kBirthYear).number);
    const Date date(std::chrono::year(year), std::chrono::month(store.Get(kBirthMonth).number),
                    std::chrono::day(store.Get(kBirthDay).number));
    return year >= 1 && year <= 2099 && date.ok() ? std::optional(date) : std::nullopt;
}

// CRyvTime begins in 1970, and many users were born before that.
CRyvString BirthdayText(Date date)
{
    const std::tm midnight{.tm_mday = static_cast<int>(unsigned{date.day()}),
                           .tm_mon = static_cast<int>(unsigned{date.month()}) - 1,
                           .tm_year = int{date.year()} - 1900,
                           .tm_wday = static_cast<int>(std::chrono::weekday(date).c_encoding())};
    return platform::FormatTime(midnight, u"%c", kLongestMetaText);
}

CRyvString LanguagesText(const DetailsStore& store)
{
    CRyvString joined;
    for (const DetailKey& key : {kLanguage1, kLanguage2, kLanguage3}) {
        const CRyvString language = ListText(CodeList::Languages, store.Get(key).number);
        if (!joined.IsEmpty() && !language.IsEmpty())
            joined += u';';
        joined += language;
    }
    return joined;
}

// A date as the number of a DetailValue; 0 for none.
uint32_t DateNumber(std::optional<Date> date)
{
    return date ? int{date->year()} << 16 | unsigned{date->month()} << 8 | unsigned{date->day()} : 0;
}

void SelectCode(const ComboBox& combo, uint32_t code)
{
    int index = combo.GetCount() - 1;
    while (index > 0 && combo.GetItemData(index) != code)
        --index;
    combo.Select(index);
}

Bytes PackField(const DetailField& field, const DetailValue& value)
{
    ByteWriter out;
    if (field.list)
        out.U16LE(value.number);
    else if (field.kind == FieldKind::Birthday)
        out.U16LE(value.number >> 16).U16LE(value.number >> 8 & 0xFF).U16LE(value.number & 0xFF);
    else if (field.kind == FieldKind::Zip)
        out.U32LE(ZipNumber(value.text).value_or(0));
    else
        out.Bytes(MetaText(value.text, value.cameAs));
    if (field.kind == FieldKind::Email)
        out.U8(0);
    return out.Take();
}

CRyvString Filled(TextId text, std::u16string_view first, std::u16string_view second = {})
{
    CRyvString filled = Text(text);
    filled.Replace(u"%1", first);
    filled.Replace(u"%2", second);
    return filled;
}

// Loads when it opens, and again with each reply from the directory. What the user has changed meanwhile stays.
class OscarDetailsPage : public TitledPage {
protected:
    OscarDetailsPage(const OscarAccount& account, DetailsStore store, const DetailsLayout& layout, DetailsOwner owner)
        : TitledPage(account.Bus(), layout.caption, DetailsTemplate(layout, owner)), m_store(std::move(store)),
          m_fields(layout.fields), m_account(account.GetAccountId())
    {
    }

    virtual void Show(const DetailField& field) = 0;
    virtual DetailValue Read(const DetailField& field) const { return {.text = Edit(*this, field.control).GetText()}; }

    // Stores the changed fields, and gives their values by control. What is stored is what the server keeps, and an
    // edit shows it, so that a cut or a change is seen at once. A field that the server cannot keep is neither stored
    // nor sent, and stays changed.
    std::map<int, DetailValue> StoreChanges()
    {
        std::map<int, DetailValue> changes;
        for (const DetailField& field : m_fields) {
            if (!IsChanged(field))
                continue;
            const DetailValue typed = Read(field);
            std::optional<DetailValue> kept = Kept(field, typed);
            if (!kept)
                continue;
            if (kept->text != typed.text)
                Edit(*this, field.control).SetText(kept->text);
            m_loaded[field.control] = Read(field);
            // The birthday's keys come with the next reply.
            if (field.kind != FieldKind::Birthday)
                m_store.Set(field.key, *kept);
            changes[field.control] = std::move(*kept);
        }
        return changes;
    }

    const DetailsStore m_store;
    const std::vector<DetailField> m_fields;
    const AccountId m_account;

private:
    std::optional<DetailValue> Kept(const DetailField& field, DetailValue value) const
    {
        switch (field.kind) {
        case FieldKind::Note: value.text = value.text.Left(kLongestNote); break;
        case FieldKind::Line:
        case FieldKind::Email:
        case FieldKind::Lines:
        case FieldKind::Keywords: value.text = FitMetaText(value.text); break;
        case FieldKind::Zip: {
            const std::optional<uint32_t> number = ZipNumber(value.text);
            if (!number) {
                Warn(Filled(TextId::ZipTooLarge, value.text));
                return std::nullopt;
            }
            const CRyvString kept = CRyvString::FromNumber(*number);
            if (kept != value.text)
                Warn(Filled(TextId::ZipKeptAsNumber, value.text, kept));
            value.text = kept;
            break;
        }
        default: break;
        }
        return value;
    }

    void Warn(const CRyvString& text) const
    {
        PostToAccount(m_account, [text](const OscarAccount& own) { own.PostWarning(text); });
    }

    void Load() override
    {
        for (const DetailField& field : m_fields) {
            if (IsChanged(field))
                continue;
            Show(field);
            m_loaded[field.control] = Read(field);
        }
    }

    bool IsChanged(const DetailField& field) const
    {
        const auto loaded = m_loaded.find(field.control);
        return loaded != m_loaded.end() && loaded->second != Read(field);
    }

    // What each control held after loading. The stored value will not do: a control cannot show every one.
    std::map<int, DetailValue> m_loaded;
};

class OwnDetailsPage final : public OscarDetailsPage {
public:
    OwnDetailsPage(const OscarAccount& account, const DetailsLayout& layout)
        : OscarDetailsPage(account, account.Settings().Details(), layout, DetailsOwner::Account)
    {
    }

private:
    void OnInitDialog() override
    {
        for (const DetailField& field : m_fields) {
            if (field.list)
                FillListCombo(ComboBox(*this, field.control), *field.list);
        }
    }

    void Show(const DetailField& field) override
    {
        const DetailValue value = m_store.Get(field.key);
        if (field.list)
            SelectCode(ComboBox(*this, field.control), value.number);
        else if (field.kind == FieldKind::Birthday)
            DatePicker(*this, field.control).SetDate(StoredBirthday(m_store));
        else
            Edit(*this, field.control).SetText(value.text);
    }

    DetailValue Read(const DetailField& field) const override
    {
        if (field.list)
            return {.number = static_cast<uint32_t>(ComboBox(*this, field.control).GetSelectedData())};
        if (field.kind == FieldKind::Birthday)
            return {.number = DateNumber(DatePicker(*this, field.control).GetDate())};
        return OscarDetailsPage::Read(field);
    }

    bool Store() override
    {
        if (CTlvChain tlvs = PackChanges(StoreChanges()); tlvs.GetCount() > 0)
            PostToAccount(m_account, [tlvs = std::move(tlvs)](OscarAccount& own) { own.SaveDetails(tlvs); });
        return true;
    }

    // Fields that share a TLV type go together, since the TLV names no slot.
    CTlvChain PackChanges(const std::map<int, DetailValue>& changes) const
    {
        std::set<uint16_t> types;
        for (const DetailField& field : m_fields) {
            if (field.tlv != 0 && changes.contains(field.control))
                types.insert(field.tlv);
        }

        CTlvChain tlvs;
        ByteWriter value;
        for (const DetailField& field : m_fields) {
            if (!types.contains(field.tlv))
                continue;
            const auto change = changes.find(field.control);
            value.Bytes(PackField(field, change != changes.end() ? change->second : m_store.Get(field.key)));
            // An interest's keywords follow in the same TLV.
            if (field.kind != FieldKind::Interest)
                tlvs.Add(CTlv(field.tlv, std::exchange(value, {}).Take()));
        }
        return tlvs;
    }
};

class ContactDetailsPage final : public OscarDetailsPage {
public:
    ContactDetailsPage(const OscarAccount& account, const DetailsStore& contact, const DetailsLayout& layout)
        : OscarDetailsPage(account, contact, layout, DetailsOwner::Contact)
    {
    }

private:
    void Show(const DetailField& field) override { Edit(*this, field.control).SetText(TextOf(field)); }

    CRyvString TextOf(const DetailField& field) const
    {
        if (field.kind == FieldKind::Languages)
            return LanguagesText(m_store);
        if (field.kind == FieldKind::Birthday) {
            const auto birthday = StoredBirthday(m_store);
            return birthday ? BirthdayText(*birthday) : CRyvString();
        }
        const auto value = m_store.Find(field.key);
        if (!value)
            return {};
        if (field.list)
            return ListText(*field.list, value->number);
        return field.key.width == DetailWidth::Text ? value->text : CRyvString::FromNumber(value->number);
    }

    // Only the note can have changed.
    bool Store() override
    {
        StoreChanges();
        return true;
    }
};

} // namespace

void AddOwnDetailsPages(const OscarAccount& account, PaneList& panes)
{
    for (const DetailsLayout& layout : DetailsLayouts(DetailsOwner::Account))
        panes.panes.push_back(std::make_shared<OwnDetailsPage>(account, layout));
}

void AddContactDetailsPages(const OscarAccount& account, const DetailsStore& contact, PaneList& panes)
{
    for (const DetailsLayout& layout : DetailsLayouts(DetailsOwner::Contact))
        panes.panes.push_back(std::make_shared<ContactDetailsPage>(account, contact, layout));
}

} // namespace tuk
