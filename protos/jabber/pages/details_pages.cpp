/*
 * Builds the tabs that show and edit details, one page per entry of DetailsLayouts. The common
 * base moves texts between the controls and a DetailStore and remembers what it loaded, so that it
 * can tell what the user changed. The edit page serves the own account and publishes the vCard
 * after the last tab is stored; the view page serves a contact, where only the note is written.
 * Opening either dialog first asks for fresh details and then creates the pages.
 */
#include "protos/jabber/account.h"
#include "protos/jabber/pages/details_layout.h"
#include "protos/jabber/resources.h"
#include "sdk/plugin_page.h"

namespace jabber {

using UI::Exchange;

namespace {

constexpr size_t kMaxFieldLength = 255;
constexpr size_t kMaxNoteLength = 1023;
constexpr int kLinesOfText = 3;

struct Gender {
    std::u16string_view stored;
    TextId text;
};

// They follow an empty entry in the list.
constexpr Gender kGenders[] = {{detail::kFemale, TextId::Female}, {detail::kMale, TextId::Male}};

// A page loads again when details arrive.
class XmppDetailsPage : public PluginPage {
public:
    CRyvString GetCaption() override { return Text(m_layout.caption); }

    bool DoDataExchange(Exchange direction) override
    {
        for (const DetailsField& field : m_layout.fields) {
            // Details can arrive while the user is typing a note, which must not be lost. The
            // other fields are loaded again regardless.
            if (direction == Exchange::Store)
                StoreField(field);
            else if (field.kind != FieldKind::Note || !IsEdited(field))
                LoadField(field);
        }
        return true;
    }

protected:
    XmppDetailsPage(XmppAccount& account, const DetailsLayout& layout, DetailStore store)
        : PluginPage(account.Bus()), m_layout(layout), m_store(store)
    {
    }

    virtual void LoadField(const DetailsField& field) = 0;
    virtual void StoreField(const DetailsField& field) = 0;

    static DialogRow EditRowOf(const DetailsField& field, bool editable)
    {
        const WindowStyle style = editable ? 0 : WindowStyle{ES_READONLY};
        if (field.kind == FieldKind::Lines || field.kind == FieldKind::Note)
            return TextRow(field.id, field.label, kLinesOfText, style);
        // A date in words is too long to share a narrow screen's row with its label.
        const DialogRow row = EditRow(field.id, field.label, style);
        return field.kind == FieldKind::Birthday ? row.LabelAbove() : row;
    }

    CRyvString Stored(detail::Key key) const { return m_store.GetText(key).value_or(CRyvString()); }

    // Remembers the text that was put into the control, which IsEdited compares with what is there
    // now.
    void ShowText(const DetailsField& field, const CRyvString& text)
    {
        Edit(*this, field.id).SetText(text);
        m_loaded[field.id] = text;
    }

    // The length limit is for what the user types, so a text that was not touched stays whole.
    void StoreText(const DetailsField& field)
    {
        // An untouched field is still written if nothing is stored for it, so that its key exists
        // afterwards.
        if (!IsEdited(field) && m_store.GetText(field.key))
            return;
        const Edit edit(*this, field.id);
        m_store.SetText(field.key, edit.GetText(field.kind == FieldKind::Note ? kMaxNoteLength : kMaxFieldLength));
        // The whole text is remembered, not the shortened one. Otherwise a text over the limit
        // would go on counting as edited.
        m_loaded[field.id] = edit.GetText();
    }

    const DetailsLayout& m_layout;
    const DetailStore m_store;

private:
    // A field that was never loaded compares as empty, so the first load does not mistake an empty
    // note for an edited one.
    bool IsEdited(const DetailsField& field) { return m_loaded[field.id] != Edit(*this, field.id).GetText(); }

    std::map<int, CRyvString> m_loaded;
};

// The account's own details.
class XmppDetailsEditPage final : public XmppDetailsPage {
public:
    XmppDetailsEditPage(XmppAccount& account, const DetailsLayout& layout)
        : XmppDetailsPage(account, layout, account.OwnDetails()), m_account(account)
    {
    }

    UI::PanTemplate GetTemplate() override
    {
        std::vector<DialogRow> rows;
        // The age gets no row here, and the load and store methods below skip it as well, as there
        // is no control to use.
        for (const DetailsField& field : m_layout.fields) {
            if (field.kind == FieldKind::Gender)
                rows.push_back(ComboRow(field.id, field.label));
            else if (field.kind == FieldKind::Birthday)
                rows.push_back(DateRow(field.id, field.label));
            else if (field.kind != FieldKind::Age)
                rows.push_back(EditRowOf(field, field.kind != FieldKind::AccountName));
        }
        return {&Language(), {m_layout.ownDialog, std::move(rows)}};
    }

    bool DoDataExchange(Exchange direction) override
    {
        // The fields have to be in the store before the publishing is posted, since PublishVCard
        // reads them from there and not from the controls.
        XmppDetailsPage::DoDataExchange(direction);
        // The pages store in their order, so after the last one all is there.
        if (direction == Exchange::Store && &m_layout == &DetailsLayouts().back())
            m_account.Post([&account = m_account] { account.PublishVCard(); });
        return true;
    }

private:
    void LoadField(const DetailsField& field) override
    {
        if (field.kind == FieldKind::Gender)
            LoadGender(ComboBox(*this, field.id));
        else if (field.kind == FieldKind::Birthday)
            DatePicker(*this, field.id).SetDate(m_store.GetBirthDate().ToDate());
        else if (field.kind != FieldKind::Age)
            ShowText(field, Stored(field.key));
    }

    void StoreField(const DetailsField& field) override
    {
        if (field.kind == FieldKind::Gender) {
            const int selected = ComboBox(*this, field.id).GetSelection();
            // Entry 0 is the empty one, so entry 1 is kGenders[0] and entry 2 is kGenders[1].
            // Entry 0, or no selection, stores an empty text.
            m_store.SetText(field.key, selected > 0 ? kGenders[selected - 1].stored : u"");
        } else if (field.kind == FieldKind::Birthday) {
            m_store.SetBirthDate(BirthDate::From(DatePicker(*this, field.id).GetDate()));
        } else if (field.kind != FieldKind::Age && field.kind != FieldKind::AccountName) {
            StoreText(field);
        }
    }

    void LoadGender(const ComboBox& list)
    {
        // The page can load more than once, and without this the entries would be added again each
        // time.
        list.Clear();
        // The empty entry is selected first and stays so if the stored word matches neither
        // gender.
        list.Select(list.Add(u""));
        for (const auto& [stored, text] : kGenders) {
            const int index = list.Add(Text(text));
            if (Stored(detail::kGender) == stored)
                list.Select(index);
        }
    }

    XmppAccount& m_account;
};

// A contact's details.
class XmppDetailsViewPage final : public XmppDetailsPage {
public:
    XmppDetailsViewPage(XmppAccount& account, const DetailsLayout& layout, ContactId contact)
        : XmppDetailsPage(account, layout, account.ContactDetails(contact)), m_account(account), m_contact(contact)
    {
    }

    // Nothing but the note can be edited here, so Update asks for the contact's details again.
    bool DoDataExchange(Exchange direction) override
    {
        // The note is stored before the request is posted, so the reload that follows finds it.
        XmppDetailsPage::DoDataExchange(direction);
        if (direction == Exchange::Store && &m_layout == &DetailsLayouts().back())
            m_account.Post([&account = m_account, contact = m_contact] { account.RequestContactDetails(contact); });
        return true;
    }

    UI::PanTemplate GetTemplate() override
    {
        std::vector<DialogRow> rows;
        for (const DetailsField& field : m_layout.fields)
            rows.push_back(EditRowOf(field, field.kind == FieldKind::Note));
        return {&Language(), {m_layout.contactDialog, std::move(rows)}};
    }

private:
    void LoadField(const DetailsField& field) override { ShowText(field, TextOf(field)); }

    // Everything else shown here came from the contact and is never written back.
    void StoreField(const DetailsField& field) override
    {
        if (field.kind == FieldKind::Note)
            StoreText(field);
    }

    CRyvString TextOf(const DetailsField& field) const
    {
        switch (field.kind) {
        case FieldKind::DisplayName: {
            const CRyvString nickname = Stored(detail::kNickname);
            return nickname.IsEmpty() ? Stored(detail::kDisplayName) : nickname;
        }
        case FieldKind::Age: return m_store.GetBirthDate().AgeText(CRyvTime());
        case FieldKind::Birthday: return m_store.GetBirthDate().ToText();
        case FieldKind::Gender:
            // The stored word is translated for display. A word that matches neither gender falls
            // through and is shown as it is.
            for (const auto& [stored, text] : kGenders) {
                if (Stored(field.key) == stored)
                    return Text(text);
            }
            [[fallthrough]];
        default: return Stored(field.key);
        }
    }

    XmppAccount& m_account;
    const ContactId m_contact;
};

} // namespace

int XmppAccount::GetAccountDetailsDlgInfo(PaneList& panes)
{
    // Must come before the pages exist: it takes the snapshot of the stored details that KeepEdits
    // later compares with, to find what the user changed before the server's reply came.
    RefreshOwnDetails();
    for (const DetailsLayout& layout : DetailsLayouts())
        panes.panes.push_back(std::make_shared<XmppDetailsEditPage>(*this, layout));
    return 0;
}

int XmppAccount::GetContactDetailsDlgInfo(ContactId contact, PaneList& panes)
{
    // The pages are created right after the request and show what is stored by then; they load
    // again when the reply brings more.
    RequestContactDetails(contact);
    for (const DetailsLayout& layout : DetailsLayouts())
        panes.panes.push_back(std::make_shared<XmppDetailsViewPage>(*this, layout, contact));
    return 0;
}

} // namespace jabber
