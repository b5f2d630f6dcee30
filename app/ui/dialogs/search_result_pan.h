#pragma once

#include "app/ui/skinned.h"
#include "common/ui/pan.h"
#include "sdk/found_user.h"

#include <functional>
#include <vector>

// The last tab of the find-users dialog: the users that were found, and what can be done with one.
class CSearchResultPan : public Skinned<UI::CRyvWMUI_SettingsPan> {
public:
    CSearchResultPan(AccountId account, std::function<void(ContactId)> openChat);

    void AddResult(const FoundUserInfo& user);
    void Clear();

    CRyvString GetCaption() override { return Text(TextId::Result); }
    LayeredIcon GetIcons() override { return {}; }
    UI::PanTemplate GetTemplate() override;

private:
    struct SearchResultRow {
        ContactId contact;
        LayeredIcon icon;
        // The first is the user's name on the network.
        std::vector<std::u16string> columns;
    };

    void OnInitDialog() override;
    void OnDrawItem(const DRAWITEMSTRUCT& item) override;
    void OnNotify(const NMHDR& notification) override;

    ListView List() const;
    void ShowMenu(int row, POINT at);
    ContactId CurrentContact(int row);
    ContactId ListedContact(int row);

    const AccountId m_account;
    const std::function<void(ContactId)> m_openChat;
    std::vector<SearchResultRow> m_results;
};
