/*
 * Holds the English wording of the program's texts and hands it out by number. The table has no
 * keys: a text's place in it is its TextId, so the enumerators and the list must run in the same
 * order. GetDefaultUIString is the one way to the table from outside, as the table itself has
 * internal linkage. It checks the number against the table's length and then fills the caller's
 * string. Nothing here changes at run time, and no call has to come first.
 */
#include "app/ui/text_id.h"

#include <iterator>
#include <string_view>

namespace {

// Places count from 0 straight through the groups: "Offline" is 0, "Global status" 15 and "Menu"
// 16. A text added or removed in the middle moves all later ones, so its enumerator must be added
// or removed at the same place. Texts that read alike are still separate entries: "Open groups"
// stands at 27 and again at 32, and merging the two would shift the rest. A space at either end
// belongs to the text, as in "Total: ". The array's length is left to the compiler, which the
// check below the table depends on.
constexpr std::u16string_view kEnglish[] = {
    // Statuses
    u"Offline",
    u"Connecting",
    u"Online",
    u"Invisible",
    u"Invisible for All",
    u"Free for Chat",
    u"Evil",
    u"Depression",
    u"@ Home",
    u"@ Work",
    u"Lunch",
    u"Away",
    u"Not Available",
    u"Occupied",
    u"Do not Disturb",
    u"Global status",

    // Main menu
    u"Menu",
    u"Add/find users",
    u"View/change my details",
    u"Show offline contacts",
    u"Hide offline contacts",
    u"Simple mode",
    u"Group mode",
    u"Preferences",
    u"About Ryv",
    u"Quit Ryv",

    // Contact-list menus
    u"Account",
    u"Open groups",
    u"Close groups",
    u"Create new group",
    u"Network settings",
    u"Group",
    u"Open groups",
    u"Close groups",
    u"Create new group",
    u"Rename group",
    u"Delete group",
    u"Contact",
    u"Send message",
    u"Contact details",
    u"Message history",
    u"Copy contact name",
    u"Rename contact",
    u"Delete contact",
    u"Move to group",

    // Options: tabs
    u"General",
    u"Contact list",
    u"Events",
    u"History",
    u"Anti-spam",
    u"Alerts",
    u"Interface",
    u"Accounts",
    u"Connection",

    // Options: general
    u"Show tray icon",
    u"Don't let device sleep",
    u"Full screen",
    u"Wake up device when received message",
    u"Wide menus",
    u"Message window settings...",

    // Options: contact list
    u"Mode:",
    u"Simple",
    u"Groups",
    u"Show only online contacts",
    u"Columns:",
    u"Don't show additional icons",

    // Options: events
    u"Turn off events",
    u"Notify when contacts:",
    u"Sign on",
    u"Sign off",
    u"Options:",
    u"Disable tray icon blinking",
    u"Show tray messages",
    u"Don't show if status is Occupied or N/A",
    u"Don't show if Ryv is active",
    u"Wake up device",
    u"Use led blinking indication",

    // Options: history
    u"Save message history",
    u"Save message history for \"Not in list\"",
    u"Show history in messaging window",
    u"- Number of messages to show",

    // Options: anti-spam
    u"Accept messages only from contacts in my list",
    u"Enable Anti-spam bot",
    u"Your anti-spam question:",
    u"The right answer to your question:",
    u"Your message after the right answer:",

    // Options: alerts
    u"Sound on",
    u"Don't play if status is Occupied or N/A",
    u"Volume:",
    u"Vibra on",
    u"Alerts...",
    u"- press to edit alerts",

    // Options: interface
    u"Skin/Icons:",
    u"Colors...",
    u"- press to edit colors",
    u"Smilies:",
    u"Turn off smilies",
    u"User interface language:",

    // Options: connection
    u"Proxy type",
    u"Server name",
    u"Port",
    u"Authentication (if needed)",
    u"User name",
    u"User password",

    // Options: accounts
    u"Add",
    u"Settings",
    u"Enable",
    u"Disable",
    u"Delete",
    u" <empty>",

    // Message window
    u"Messages",
    u"Send",
    u"Smilies",
    u"Reply",
    u"Cut",
    u"Copy",
    u"Copy all",
    u"Paste",
    u"Quote",
    u"Clear dialog",
    u"Close tab",
    u"Settings",
    u"Smilies are turn off or not loaded yet",

    // Message-window settings
    u"Editor",
    u"Replies",
    u"Controlling",
    u"Message formatting:",
    u"Show names",
    u"Show timestamp",
    u"Message from new line",
    u"Change head font...",
    u"Change subhead font...",
    u"Change text font...",
    u"Your display name:",
    u"- max line count",
    u"Send on Enter",
    u"- max smilies count in history",
    u"Compact mode of Select smilies dialog",
    u"Smilies bar:",
    u"Show Smilies bar",
    u"Show \"Send message\" button",
    u"Show \"Select smilies\" button",
    u"Predefined replies (one per line):",
    u"Send replies immediately",
    u"Placed in context menu",
    u"Messaging history controlling:",
    u"Using follows cursor arrows for caret move:",
    u"Left/right",
    u"Up/down",
    u"Using volume buttons for scrolling",
    u"Soft keys:",
    u"Left key:",
    u"Right key:",

    // Names of the skin colours, in their order
    u"Account name text",
    u"Account button",
    u"Account button gradient",
    u"Divider",
    u"Group name",
    u"Online counter in group",
    u"Online",
    u"Offline",
    u"Not in list",
    u"Focus",
    u"Focus gradient",
    u"Focus frame",
    u"Incoming events timestamp",
    u"Outgoing events timestamp",
    u"Message text",
    u"Custom status text",
    u"Highlighting",
    u"Highlight text",
    u"Link",
    u"History separator",
    u"Editing text",
    u"Dialog controls labels",
    u"Menu border",
    u"Menu background",
    u"Menu background gradient",
    u"Menu item text",
    u"Menu head text",
    u"Menu static item text",
    u"Menu highlite text",
    u"Menu select highlite",
    u"Menu check item highlite",
    u"Menu separator",

    // Names of the alerts, in their order
    u"Incoming message",
    u"Message sent",
    u"Contact online",

    // History viewer
    u"Find text:",
    u"Whole word",
    u"Match case",
    u"Find >",
    u"Find <",
    u"Total: ",
    u"Refresh",
    u"Delete",
    u"Save as...",

    // Notifications and the about box
    u"A new version of Ryv PDA (build ",
    u") is available.",
    u"Status",
    u"Warning",
    u"Information",
    u"This program is provided as it is, without warranty of any kind. You use it at your own risk.",

    // Finding users
    u"Result",
    u"Search",
    u"Stop",
    u"Nickname",
    u"First name",
    u"Last name",
    u"Email",
    u"Gender",
    u"M",
    u"F",
    u"Add to contact list",
    u"Clear",
    u"Please, click need tab for search and try again",

    // Soft keys and buttons
    u"OK",
    u"Cancel",
    u"Apply",
    u"Menu",
    u"Update",
    u"Close",
    u"Open",
    u"Hide",
    u"Minimize",
    u"Change",
    u"Default",
    u"Load",
    u"Save",
    u"Select",

    // Font dialog
    u"Font:",
    u"Size:",
    u"Bold",
    u"Italic",
    u"Underline",
    u"Strikethrough",
    u"AaBbCcDd",

    // File chooser
    u"Name",
    u"Size",
    u"Date",
    u"Save",
    u"Up One Level",
    u"Refresh",
    u"Show All Files",
    u"List View",
    u"Details View",

    // Colour dialog
    u"R:",
    u"G:",
    u"B:",
    u"Choose from palette...",

    // Alerts editor
    u"Alert on",
    u"Sound on",
    u"Sound file name:",
    u"Vibra code:",

    u"The file could not be saved",
    u"The message was not delivered",
    u"Only the beginning of the message was delivered",
    u"The message may not have been delivered",
    u"Only the beginning of the message is sure to have been delivered",
};
// Stops the build when a text is missing or left over. A forgotten comma is caught too, because
// neighbouring literals are joined and the table comes out one short. Had the array been given its
// size, missing entries would be empty views and the count would still agree. Only the number is
// checked: two texts that have changed places pass, and each then appears under the other's id.
// Count has to stay behind the last real enumerator, with the values running from 0 without a gap.
static_assert(std::size(kEnglish) == static_cast<size_t>(TextId::Count));

} // namespace

// The result tells whether the number has a text. On false the caller's string is left as it was,
// so a value put there beforehand survives an unknown id.
bool GetDefaultUIString(int id, CRyvString& text)
{
    // The lower bound is tested because id is signed, and a negative index would read in front of
    // the table. std::ssize gives a signed length, so the comparison converts nothing to unsigned.
    // The highest number accepted is one less than TextId::Count; Count itself is refused.
    if (id < 0 || id >= std::ssize(kEnglish))
        return false;
    // The literals last as long as the program, so the views in the table cannot dangle.
    text = CRyvString(kEnglish[id]);
    return true;
}
