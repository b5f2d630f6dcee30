#include "protos/tuk/pages/details_layout.h"

namespace tuk {
namespace {

using namespace detail_keys;
using enum FieldKind;

constexpr int kFirstOwnDialog = 146;
constexpr int kFirstContactDialog = 137;
constexpr int kTextLines = 3;

const std::vector<DetailField> kGeneralFields{
    {1002, TextId::AccountName, Shown, kAccountName},
    {1003, TextId::DisplayName, Line, kNick, meta_tlv::kNick},
    {1004, TextId::FirstName, Line, kFirstName, meta_tlv::kFirstName},
    {1005, TextId::LastName, Line, kLastName, meta_tlv::kLastName},
    {1006, TextId::Email, Email, kEmail, meta_tlv::kEmail},
};

const std::vector<DetailField> kHomeFields{
    {1007, TextId::Country, Code, kHomeCountry, meta_tlv::kCountry, CodeList::Countries},
    {1008, TextId::City, Line, kHomeCity, meta_tlv::kCity},
    {1009, TextId::State, Line, kHomeState, meta_tlv::kState},
    {1010, TextId::Zip, Zip, kHomeZip, meta_tlv::kZip},
    {1011, TextId::Street, Lines, kHomeAddress, meta_tlv::kAddress},
};

const std::vector<DetailField> kWorkFields{
    {1012, TextId::Country, Code, kWorkCountry, meta_tlv::kWorkCountry, CodeList::Countries},
    {1013, TextId::City, Line, kWorkCity, meta_tlv::kWorkCity},
    {1014, TextId::State, Line, kWorkState, meta_tlv::kWorkState},
    {1015, TextId::Zip, Zip, kWorkZip, meta_tlv::kWorkZip},
    {1016, TextId::Street, Lines, kWorkAddress, meta_tlv::kWorkAddress},
};

const std::vector<DetailField> kCompanyFields{
    {1017, TextId::CompanyName, Line, kCompany, meta_tlv::kCompany},
    {1018, TextId::Department, Line, kDepartment, meta_tlv::kDepartment},
    {1019, TextId::Occupation, Code, kOccupation, meta_tlv::kOccupation, CodeList::Occupations},
    {1020, TextId::Position, Line, kPosition, meta_tlv::kPosition},
    {1021, TextId::WebSite, Line, kWorkWebPage, meta_tlv::kWorkWebPage},
};

const std::vector<DetailField> kPhoneFields{
    {1022, TextId::HomePhone, Line, kHomePhone, meta_tlv::kPhone},
    {1023, TextId::HomeFax, Line, kHomeFax, meta_tlv::kFax},
    {1024, TextId::Cellular, Line, kCellPhone, meta_tlv::kCellPhone},
    {1025, TextId::WorkPhone, Line, kWorkPhone, meta_tlv::kWorkPhone},
    {1026, TextId::WorkFax, Line, kWorkFax, meta_tlv::kWorkFax},
};

const std::vector<DetailField> kOwnPersonalFields{
    {1028, TextId::Gender, Code, kGender, meta_tlv::kGender, CodeList::Genders},
    {1030, TextId::MaritalStatus, Code, kMaritalStatus, meta_tlv::kMaritalStatus, CodeList::MaritalStatuses},
    {1031, TextId::HomePage, Line, kHomePage, meta_tlv::kHomePage},
    {1032, TextId::Birthday, Birthday, kBirthYear, meta_tlv::kBirthday},
    {1045, TextId::Languages, Language, kLanguage1, meta_tlv::kLanguage, CodeList::Languages},
    {1046, {}, Language, kLanguage2, meta_tlv::kLanguage, CodeList::Languages},
    {1047, {}, Language, kLanguage3, meta_tlv::kLanguage, CodeList::Languages},
};

const std::vector<DetailField> kContactPersonalFields{
    {1028, TextId::Gender, Code, kGender, 0, CodeList::Genders},
    {1029, TextId::Age, Shown, kAge},
    {1030, TextId::MaritalStatus, Code, kMaritalStatus, 0, CodeList::MaritalStatuses},
    {1031, TextId::HomePage, Line, kHomePage},
    {1032, TextId::Birthday, Birthday, kBirthYear},
    {1022, TextId::Languages, Languages},
};

const std::vector<DetailField> kOriginFields{
    {1032, TextId::Country, Code, kOriginCountry, meta_tlv::kOriginCountry, CodeList::Countries},
    {1033, TextId::City, Line, kOriginCity, meta_tlv::kOriginCity},
    {1034, TextId::State, Line, kOriginState, meta_tlv::kOriginState},
};

const std::vector<DetailField> kInterestFields{
    {1039, {}, Interest, kInterest1, meta_tlv::kInterests, CodeList::Interests},
    {1036, {}, Keywords, kInterestKeys1, meta_tlv::kInterests},
    {1040, {}, Interest, kInterest2, meta_tlv::kInterests, CodeList::Interests},
    {1037, {}, Keywords, kInterestKeys2, meta_tlv::kInterests},
    {1041, {}, Interest, kInterest3, meta_tlv::kInterests, CodeList::Interests},
    {1038, {}, Keywords, kInterestKeys3, meta_tlv::kInterests},
    {1042, {}, Interest, kInterest4, meta_tlv::kInterests, CodeList::Interests},
    {1035, {}, Keywords, kInterestKeys4, meta_tlv::kInterests},
};

const std::vector<DetailField> kAboutFields{
    {1039, TextId::About, Lines, kAbout, meta_tlv::kAbout},
    {1040, TextId::NoteOnUser, Note, kNotes},
};

DialogRow FieldRow(const DetailField& field, DetailsOwner owner)
{
    const bool editable = field.kind == Note || (owner == DetailsOwner::Account && field.kind != Shown);
    // A zip goes as a number.
    const WindowStyle style = !editable ? ES_READONLY : field.kind == Zip ? ES_NUMBER : WindowStyle{};
    if (field.kind == Lines || field.kind == Note)
        return TextRow(field.control, field.label, kTextLines, style);
    if (editable && field.list)
        return ComboRow(field.control, field.label, CBS_SORT);
    const DialogRow edit = EditRow(field.control, field.label, style);
    // A date in words is too long to share a narrow screen's row with its label.
    if (field.kind == Birthday)
        return editable ? DateRow(field.control, field.label) : edit.LabelAbove();
    return edit;
}

} // namespace

std::vector<DetailsLayout> DetailsLayouts(DetailsOwner owner)
{
    const bool own = owner == DetailsOwner::Account;
    int dialog = own ? kFirstOwnDialog : kFirstContactDialog;
    return {
        {TextId::General, dialog++, kGeneralFields},
        {TextId::Home, dialog++, kHomeFields},
        {TextId::Work, dialog++, kWorkFields},
        {TextId::Company, dialog++, kCompanyFields},
        {TextId::Phones, dialog++, kPhoneFields},
        {TextId::Personal, dialog++, own ? kOwnPersonalFields : kContactPersonalFields},
        {TextId::OriginallyFrom, dialog++, kOriginFields},
        {TextId::Interests, dialog++, kInterestFields},
        {TextId::AboutCaption, dialog++, kAboutFields},
    };
}

DialogTemplate DetailsTemplate(const DetailsLayout& layout, DetailsOwner owner)
{
    std::vector<DialogRow> rows;
    for (const DetailField& field : layout.fields) {
        DialogRow row = FieldRow(field, owner);
        if (field.kind == Keywords || field.key == kLanguage3)
            rows.back().cells.push_back(row.cells.front());
        else
            rows.push_back(std::move(row));
    }
    return {layout.dialog, std::move(rows)};
}

} // namespace tuk
