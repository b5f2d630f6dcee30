#pragma once

#include "app/shell/cl_ctrl.h"
#include "sdk/popup_menu.h"

// One showing of the menu of an account, a group or a contact. The list goes on changing under an open menu, so this
// keeps ids and copies, never the item.
class CCLItemMenu {
public:
    CCLItemMenu(CCLCtrl& list, const CCLItem& item);

    // Shows the menu and carries out the choice.
    void Run(POINT anchor, MenuAlign align);

private:
    void BuildAccountMenu();
    void BuildGroupMenu();
    void BuildContactMenu(const CLContact& contact);
    void AddMoveToGroupItems(const CLContact& contact);
    void Add(int command, int icon, TextId text);
    void AddSeparator(int command);
    void NumberPlugInItems(int firstCommand);

    void Execute(const MenuResult& choice);
    void ExpandGroups(bool expanded, bool accountToo);
    std::optional<CRyvString> AskForName(const CRyvString& initial) const;

    CCLCtrl& m_list;
    uint32_t m_id;
    AccountId m_account = 0;
    CRyvString m_name;
    CPopupMenu m_menu;
};
