// What the account shows of itself: status, privacy mode and X-status.

#include "protos/tuk/account.h"

#include "common/rand.h"
#include "protos/tuk/wire/fields.h"
#include "protos/tuk/wire/service.h"

#include <algorithm>

namespace tuk {
namespace {

// With no X-status set (0) the button shows the general X-status picture, not XStatusImage(0),
// which the menu shows in its first row.
ImageId XStatusButtonImage(int xStatus)
{
    return xStatus == 0 ? ImageId::XStatusMode : XStatusImage(xStatus);
}

// Null for a number that is no mode.
const PrivacyLook* LookOf(PrivacyMode mode)
{
    const auto* look = std::ranges::find(kPrivacyLooks, mode, &PrivacyLook::mode);
    return look == std::end(kPrivacyLooks) ? nullptr : look;
}

PrivacyMode StoredMode(const RosterEntry* settings)
{
    // Without a privacy item in the list this is mode 0. The braces let any stored byte through,
    // known mode or not, so a result has to pass LookOf before its picture is used.
    return PrivacyMode{settings ? ByteReader(TlvValue(settings->item.tlvs, item_tlv::kPrivacyMode)).U8() : uint8_t{0}};
}

PrivacyMode ModeFor(Status status)
{
    switch (status) {
    case Status::InvisibleForAll: return PrivacyMode::VisibleForNobody;
    case Status::Invisible: return PrivacyMode::VisibleForVisibleList;
    default: return PrivacyMode::VisibleExceptInvisibleList;
    }
}

} // namespace

int OscarAccount::GetStatusInfo(int status, StatusInfo& info)
{
    // A number out of range leaves `info` as the caller filled it, and the result is 0 all the
    // same.
    if (status >= 0 && Status{status} < Status::Count)
        info = DescribeStatus(Status{status});
    return 0;
}

void OscarAccount::AddStatusButtons()
{
    for (const ImageId image : {ImageId::Offline, XStatusButtonImage(m_xStatus), LookOf(m_privacyMode)->image})
        Report(kKind, events::kAddStatusButton, Services::MakePayload<LayeredIconPayload>(LayeredIcon{Image(image)}));
}

void OscarAccount::ShowOnButton(StatusButton button, ImageId image) const
{
    const StatusButtonInfo info{static_cast<int>(button), {Image(image)}};
    Report(kKind, events::kStatusButtonChanged, Services::MakePayload<StatusButtonPayload>(info));
}

void OscarAccount::OnOwnStatus(Status reported)
{
    // The two invisible statuses can only be told apart by what was asked for. If Invisible is
    // reported while InvisibleForAll is wanted, it counts as InvisibleForAll; taken literally, it
    // would look like a change of status.
    if (reported == Status::Invisible && m_wantedStatus == Status::InvisibleForAll)
        reported = Status::InvisibleForAll;
    if (reported == m_status)
        return;

    // Stored before SetPrivacyMode, which compares m_status with the mode. With InvisibleForAll in
    // both places it finds nothing to correct and announces no second status.
    m_status = reported;
    m_cameOnline = true;
    // InvisibleForAll sets its mode even with auto-switching off, because the mode is all that
    // sets it apart from Invisible.
    if (reported == Status::InvisibleForAll || m_settings.GetConnection().autoSwitchPrivacy)
        SetPrivacyMode(ModeFor(m_wantedStatus));
    SetCurrentStatus(m_status);
}

// `mode` must be one of kPrivacyLooks, since its look is used without a null check. `force` sends
// the item even when the list already holds this mode.
void OscarAccount::SetPrivacyMode(PrivacyMode mode, bool force)
{
    m_privacyMode = mode;
    m_privacyChosen = true;
    ShowOnButton(StatusButton::Privacy, LookOf(mode)->image);

    RosterEntry* settings = m_roster.FindPrivacySettingsItem();
    // The kind of edit and the old mode are read first: below, `settings` is never null and its
    // stored mode is already the new one.
    const SnacId edit = settings ? SnacId::RosterUpdate : SnacId::RosterAdd;
    const bool changed = StoredMode(settings) != mode;
    if (!settings)
        settings = &m_roster.Add({.itemId = FreeItemId(), .type = ItemType::PrivacySettings});
    settings->item.tlvs.Set(CTlv::U8(item_tlv::kPrivacyMode, static_cast<uint8_t>(mode)));
    settings->item.tlvs.Set(CTlv::U32(item_tlv::kVisibilityMask, 0xFFFFFFFF));
    if (changed || force)
        SendPacket(RosterEditPacket(edit, CRyvRand::Rand(), settings->item));

    // The two invisible statuses differ in nothing but the mode.
    const Status invisible = mode == PrivacyMode::VisibleForNobody ? Status::InvisibleForAll : Status::Invisible;
    // Keeps status and mode in step. Choosing VisibleForNobody while Invisible moves the status to
    // InvisibleForAll; any other mode moves InvisibleForAll back to Invisible. m_wantedStatus
    // changes too, as OnOwnStatus reads the next report by it.
    if ((m_status == Status::Invisible || m_status == Status::InvisibleForAll) && m_status != invisible) {
        m_wantedStatus = invisible;
        SetCurrentStatus(invisible);
    }
}

// Brings our mode and that of a list that has just arrived into agreement.
void OscarAccount::SettlePrivacyMode(bool force)
{
    // A mode set through SetPrivacyMode before the list came wins and is written into the list.
    // Otherwise the list's mode is adopted and nothing is sent.
    if (m_privacyChosen) {
        SetPrivacyMode(m_privacyMode, force);
        return;
    }
    const PrivacyMode stored = StoredMode(m_roster.FindPrivacySettingsItem());
    m_privacyMode = LookOf(stored) ? stored : PrivacyMode::VisibleExceptInvisibleList;
    ShowOnButton(StatusButton::Privacy, LookOf(m_privacyMode)->image);
}

// An acknowledgement gives away that we are here, so only those who can see us get one.
bool OscarAccount::IsVisibleTo(const CRyvString& screenName) const
{
    const RosterEntry* entry = m_roster.FindContactByName(screenName);
    // This comes before the mode is looked at, so even under VisibleForAll a name missing from the
    // roster gets false.
    if (!entry)
        return false;
    const bool inList = entry->item.groupId != 0 && IsListed(entry->HostItem());
    const ListMembership lists = m_roster.GetListMembership(screenName);
    switch (m_privacyMode) {
    case PrivacyMode::VisibleForAll: return true;
    case PrivacyMode::VisibleForNobody: return false;
    case PrivacyMode::VisibleForVisibleList: return inList && lists.visible;
    case PrivacyMode::VisibleExceptInvisibleList: return inList && !lists.invisible;
    case PrivacyMode::VisibleForContactList: return inList;
    }
    return false;
}

void OscarAccount::SetXStatus(int xStatus)
{
    m_xStatus = xStatus;
    ShowOnButton(StatusButton::XStatus, XStatusButtonImage(xStatus));
    SendPacket(LocationInfo(xStatus));
}

} // namespace tuk
