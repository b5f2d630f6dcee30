/*
 * Describes the tabs of the details dialogs as one table, which the pages for the own account and
 * for contacts both follow. Each tab has a caption, a dialog number for either use, and its fields
 * with their control, label, settings key and kind. Age and birthday have no key because both come
 * from the stored birth date.
 */
#include "protos/jabber/pages/details_layout.h"

#include "sdk/contact_list_data.h"

namespace jabber {

// The table is built on the first call and then stays, so pages may keep references into it and
// recognize the last tab by its address. Control ids need to differ only within a tab: 1006 is the
// middle name on one and the country on another. A new text field also needs its key in kTextKeys,
// or Load will not pick it up.
std::span<const DetailsLayout> DetailsLayouts()
{
    using namespace detail;
    // clang-format off
    static const DetailsLayout kLayouts[] = {
        {TextId::GeneralPage, 144, 137, {
            {1002, TextId::AccountName, item_keys::kAccountName, FieldKind::AccountName},
            {1003, TextId::DisplayName, kDisplayName, FieldKind::DisplayName},
            {1004, TextId::FirstName, kFirstName},
            {1006, TextId::MiddleName, kMiddleName},
            {1005, TextId::LastName, kLastName},
        }},
        {TextId::HomePage, 145, 138, {
            {1006, TextId::Country, kHomeCountry},
            {1008, TextId::State, kHomeState},
            {1007, TextId::City, kHomeCity},
            {1009, TextId::Zip, kHomeZip},
            {1010, TextId::Street, kHomeStreet, FieldKind::Lines},
            {1060, TextId::Email, kHomeEmail},
        }},
        {TextId::WorkPage, 146, 139, {
            {1011, TextId::Country, kWorkCountry},
            {1013, TextId::State, kWorkState},
            {1012, TextId::City, kWorkCity},
            {1014, TextId::Zip, kWorkZip},
            {1015, TextId::Street, kWorkStreet, FieldKind::Lines},
            {1059, TextId::Email, kWorkEmail},
        }},
        {TextId::CompanyPage, 147, 140, {
            {1016, TextId::CompanyName, kCompany},
            {1017, TextId::Department, kDepartment},
            {1018, TextId::Position, kPosition},
        }},
        {TextId::PhonesPage, 148, 141, {
            {1019, TextId::HomePhone, kHomePhone},
            {1020, TextId::HomeFax, kHomeFax},
            {1021, TextId::Cellular, kCellPhone},
            {1022, TextId::WorkPhone, kWorkPhone},
            {1023, TextId::WorkFax, kWorkFax},
        }},
        {TextId::PersonalPage, 149, 142, {
            {1024, TextId::Gender, kGender, FieldKind::Gender},
            {1025, TextId::Age, {}, FieldKind::Age},
            {1026, TextId::WebPage, kWebPage},
            {1027, TextId::Birthday, {}, FieldKind::Birthday},
        }},
        {TextId::AboutPage, 150, 143, {
            {1028, TextId::About, kAbout, FieldKind::Lines},
            {1029, TextId::Note, kNote, FieldKind::Note},
        }},
    };
    // clang-format on
    return kLayouts;
}

} // namespace jabber
