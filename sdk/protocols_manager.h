#pragma once

#include "sdk/account_messages.h"
#include "sdk/bus.h"
#include "sdk/pane_list.h"
#include "sdk/popup_menu.h"
#include "sdk/records.h"
#include "sdk/status_info.h"
#include "sdk/typed_settings.h"

inline constexpr AccountId kAllAccounts = 0;

struct ProtocolKindInfo {
    RYV_GUID kind;
    int imageIndex = kNoImage;
    // Also the name of the plug-in's folder.
    CRyvString protocolName;
    CRyvString displayName;
    CRyvString extraText;
    CRyvString authors;
};

struct ProtocolKindEntry {
    ProtocolKindInfo info;
    CRyvString libraryFile;
    CRyvString libraryFolder;
};

// What the main window fills in for "Init status info".
using StatusListPayload = ValuePayload<CRyvArray<StatusInfo>>;

namespace Protocols {

// The protocol plug-ins and their accounts. Any thread may call any operation. Those that wait for the account must
// not be called with a lock held that the account's handlers take; what they fill stays as it was when the account is
// unknown or does not answer in time.
class IProtocolsManager : public Services::ITypedSettings<AccountId, Services::OtherLength::Refused> {
public:
    static constexpr RYV_GUID kGuid{0x3BAE2E79, 0xC55B, 0x41B8, {0x85, 0x1D, 0x0C, 0xB7, 0xDF, 0xF0, 0x53, 0xB6}};

    // The plug-ins are read once in a run, when first needed. Gives the number of kinds that they described.
    virtual int LoadProtocols() = 0;
    virtual int GetProtocolCount() = 0;
    // Null for an unknown kind.
    virtual const ProtocolKindEntry* FindProtocol(const RYV_GUID& kind) = 0;
    virtual ProtocolKindInfo GetProtocolByIndex(int index) = 0;

    // 0 on failure.
    virtual AccountId CreateAccount(const RYV_GUID& kind) = 0;
    // Happens later, on the manager's own thread.
    virtual void DeleteAccount(AccountId account) = 0;
    virtual int GetAccountCount() = 0;
    // In the order of creation; 0 beyond the end.
    virtual AccountId GetAccountIdByIndex(int index) = 0;
    // The same list, taken at one instant.
    virtual CRyvArray<AccountId> GetAccountIds() = 0;
    // Waits. With the prefix it is the account key, which names the account's data across runs.
    virtual CRyvString GetAccountName(AccountId account, bool withKindPrefix) = 0;
    virtual ProtocolKindInfo GetAccountProtocol(AccountId account) = 0;

    std::optional<Bytes> GetAccountSettingData(AccountId id, Key key) { return GetData(id, key); }
    std::optional<CRyvString> GetAccountSettingString(AccountId id, Key key) { return GetString(id, key); }
    std::optional<uint32_t> GetAccountSettingInt32(AccountId id, Key key) { return GetInt32(id, key); }
    std::optional<uint16_t> GetAccountSettingInt16(AccountId id, Key key) { return GetInt16(id, key); }
    std::optional<uint8_t> GetAccountSettingInt8(AccountId id, Key key) { return GetInt8(id, key); }
    void SetAccountSettingData(AccountId id, Key key, ByteSpan value) { SetData(id, key, value); }
    void SetAccountSettingString(AccountId id, Key key, const CRyvString& value) { SetString(id, key, value); }
    void SetAccountSettingInt32(AccountId id, Key key, uint32_t value) { SetInt32(id, key, value); }
    void SetAccountSettingInt16(AccountId id, Key key, uint16_t value) { SetInt16(id, key, value); }
    void SetAccountSettingInt8(AccountId id, Key key, uint8_t value) { SetInt8(id, key, value); }

    // These wait, and are true when the account answered 0.
    virtual bool GetImages(AccountId account, uint32_t value) = 0;
    virtual bool GetContactStatusInfo(AccountId account, ContactId contact, ContactStatusInfo& status) = 0;
    // The same for a whole list, with one wait.
    virtual bool GetContactStatuses(AccountId account, ContactStatusQueries& contacts) = 0;
    virtual bool InitRootMenu(AccountId account, CPopupMenu& menu) = 0;
    virtual bool InitGroupMenu(AccountId account, ContactId group, CPopupMenu& menu) = 0;
    virtual bool InitContactMenu(AccountId account, ContactId contact, CPopupMenu& menu) = 0;
    virtual bool InitMessageWindowMenu(AccountId account, ContactId contact, CPopupMenu& menu) = 0;
    virtual bool InitFindMenu(AccountId account, ContactId foundUser, CPopupMenu& menu) = 0;
    virtual bool RenameGroup(AccountId account, ContactId group, const CRyvString& name) = 0;

    // These are true when the command was queued.
    virtual bool CreateGroup(AccountId account, const CRyvString& name) = 0;
    virtual bool DeleteGroup(AccountId account, ContactId group) = 0;
    virtual bool RenameContact(AccountId account, ContactId contact, const CRyvString& name) = 0;
    virtual bool MoveContact(AccountId account, ContactId contact, ContactId group) = 0;
    virtual bool DeleteContact(AccountId account, ContactId contact) = 0;
    virtual bool NotifyContactAddedToNotInList(AccountId account, ContactId contact) = 0;
    virtual bool SendMessage(AccountId account, const MessageRecord& message, bool noSentEvent) = 0;

    // These wait, and give the account's answer, kNoAnswer or kUnknownId; for kAllAccounts, 0.
    virtual int GetOptionsDlgInfo(AccountId account, PaneList& panes) = 0;
    virtual int GetAccountDetailsDlgInfo(AccountId account, PaneList& panes) = 0;
    virtual int GetContactDetailsDlgInfo(AccountId account, ContactId contact, PaneList& panes) = 0;
    virtual int GetFindUserDlgInfo(AccountId account, PaneList& panes) = 0;
    virtual int Search(AccountId account, int searchKind) = 0;

    // For kAllAccounts it changes the connected accounts, or all of them while none is connected. Gives kQueued.
    virtual int SetStatus(AccountId account, int status) = 0;
    // These wait, except for kAllAccounts, where they tell of the global status. An unknown account is offline, and
    // one that is late is kNoAnswer, which is below every status.
    virtual int GetStatus(AccountId account) = 0;
    virtual int GetStatusInfo(AccountId account, int status, StatusInfo& info) = 0;
    virtual int GetStatusMenuInfo(AccountId account, int menuKind, CPopupMenu& menu) = 0;

    // When the account last began to connect.
    virtual std::optional<CRyvTime> GetLogonDate(AccountId account) = 0;

protected:
    ~IProtocolsManager() = default;
};

} // namespace Protocols

// From the protocols manager, beside the accounts' reports that it passes on.
namespace events {

// Waited for. The handler fills in the global status menu: its title (d1, StringPayload) and d2, a StatusListPayload.
inline constexpr std::u16string_view kInitStatusInfo = u"Init status info";
inline constexpr std::u16string_view kAdded = u"Added";              // d1: the account
inline constexpr std::u16string_view kDeleted = u"Deleted";          // d1: the account, which still exists; waited for
inline constexpr std::u16string_view kMessageSent = u"Message sent"; // d1: the account; d2: MessagePayload

// From the main window (kMainWindowGuid) to the manager; d1 is the name of the new language.
inline constexpr std::u16string_view kLanChanged = u"Lan changed";

} // namespace events
