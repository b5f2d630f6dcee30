/*
 * Turns a text id into its built-in English wording by plain indexing: the number of a TextId is
 * the position of its string in one constant table. The table is fixed at compile time, so lookups
 * need no set-up and no particular order. The compiler checks that there are as many strings as
 * ids, and the lookup checks the range of the number it is given.
 */
#include "protos/tuk/text_id.h"

#include <iterator>
#include <string_view>

namespace tuk {
namespace {

// Position is the only link between a string and its id; the group comments and blank lines do not
// count. Position 0 belongs to UpdateContactList, 15 to Online, 16 to PrivacyStatus and 168, the
// last, to ZipTooLarge. A string put in or taken out midway shifts every text after it to the
// wrong id. Equal wordings are therefore not spare: "Invisible for all" stands at 9 as a status
// and again at 21 as a privacy mode, and each id needs its own entry.
constexpr std::u16string_view kEnglish[] = {
    u"Update contact list",

    // Statuses
    u"@ Home",
    u"@ Work",
    u"Away",
    u"Connection",
    u"Depression",
    u"Do not disturb",
    u"Evil",
    u"Free for chat",
    u"Invisible for all",
    u"Invisible",
    u"Lunch",
    u"Not available",
    u"Occupied",
    u"Offline",
    u"Online",

    // Privacy
    u"Privacy status",
    u"Visible for all",
    u"Visible only for visible list",
    u"Visible for all except invisible list",
    u"Visible only for contact list",
    u"Invisible for all",
    u"Add to visible list",
    u"Remove from vis. list",
    u"Add to invis. list",
    u"Remove from invis. list",
    u"Add to ignore list",
    u"Remove from ignore list",

    // X-status
    u"Status picture",
    u"Name",
    u"Description",
    u"Request x-status",

    // Authorization
    u"Request authorization",
    u"Authorization request",
    u"Enter request reason",
    u"Please authorize my request.",
    u"Accepted your authorization",
    u"Declined your authorization",
    u"Authorization request: ",
    u"Authorization",
    u"Accept",
    u"Decline",
    u"Ignore",

    // Adding a contact
    u"Add contact",
    u"Add to contact list",
    u"Add contact",
    u"Account name",
    u"Contact name",
    u"Group",

    // Option pages
    u"Account",
    u"Password",
    u"Show password",
    u"Save password",
    u"Connection",
    u"Host",
    u"Port",
    u"Move servers",
    u"Keep connection alive",
    u"Automatically update contact list",
    u"Auto-switch privacy status",

    // Details pages
    u"General",
    u"Home",
    u"Work",
    u"Company",
    u"Phones",
    u"Personal",
    u"Originally from",
    u"Interests",
    u"About",
    u"Account name",
    u"Display name",
    u"First name",
    u"Last name",
    u"Email",
    u"Country",
    u"City",
    u"State",
    u"Zip",
    u"Street",
    u"Company name",
    u"Div/dept",
    u"Occupation",
    u"Position",
    u"Web site",
    u"Home phone",
    u"Home fax",
    u"Cellular",
    u"Work phone",
    u"Work fax",
    u"Gender",
    u"Age",
    u"Marital status",
    u"Home page",
    u"Birthday",
    u"Languages",
    u"About",
    u"Note on user",

    // Search pages
    u"By Tuk#",
    u"By Email",
    u"Global 1",
    u"Global 2",
    u"Search by Tuk#:",
    u"Search by Email:",
    u"Global search:",
    u"Nickname",
    u"Language",
    u"Keywords",
    u"Online only",

    // Connection warnings
    u"Socket connect error",
    u"Please enter account data",
    u"Server pause",

    // Refused list edits
    u"Item not found",
    u"Item already exist",
    u"Error adding item",
    u"Can't add item (limit of this type of items exceeded)",
    u"Trying to add Tuk contact to AIM list",
    u"Contact is authorization required",

    // Login and sign-off errors
    u"Invalid UIN or password",
    u"Service temporarily unavailable",
    u"Unknown error",
    u"Incorrect UIN or password, re-enter",
    u"Mismatch UIN or password, re-enter",
    u"Internal client error (bad input to authorizer)",
    u"Invalid account",
    u"Deleted account",
    u"Expired account",
    u"No access to database",
    u"No access to resolver",
    u"Invalid database fields",
    u"Bad database status",
    u"Bad resolver status",
    u"Internal error",
    u"Service temporarily offline",
    u"Suspended account",
    u"DB send error",
    u"DB link error",
    u"Reservation map error",
    u"Reservation link error",
    u"The users num connected from this IP has reached the maximum",
    u"The users num connected from this IP has reached the maximum (reservation)",
    u"Rate limit exceeded (reservation). Please try to reconnect in a few minutes",
    u"User too heavily warned",
    u"Reservation timeout",
    u"You are using an older version of Ryv. Upgrade required",
    u"You are using an older version of Ryv. Upgrade recommended",
    u"Rate limit exceeded. Please try to reconnect in a few minutes",
    u"Can't register on the Tuk network. Reconnect in a few minutes",
    u"Invalid SecurID",
    u"Account suspended because of your age (age < 13)",
    u"Your account used on another computer",
    u"Server error",

    // Soft keys
    u"OK",
    u"Cancel",

    // Why a message did not reach its contact
    u"Sent too fast for the server",
    u"Sent too fast for the contact's client",
    u"Recipient is not logged on",
    u"The contact's client does not support this message",
    u"Refused by the contact's client",
    u"The server could not read the message",
    u"Your own privacy lists keep it from the contact",
    u"The contact is too heavily warned",
    u"The contact is temporarily unavailable",
    u"The contact's store of offline messages is full",
    u"The connection ended before it was sent",
    u"The connection ended before the server confirmed it",
    u"The contact is no longer on the list",

    // What the directory's pages cannot send as typed
    u"Choose an interest for the keywords",
    u"The server keeps a zip as a number: \"%1\" is kept as %2",
    u"The server keeps a zip as a number up to 4294967295: \"%1\" was not sent",
};
// Stops the build when a string is added without an id or an id without a string, and also when a
// lost comma joins two neighbouring literals into one. Only the counts are compared, 169 on both
// sides: two strings that have changed places still compile, and each id then shows the other's
// text.
static_assert(std::size(kEnglish) == static_cast<size_t>(TextId::Count));

} // namespace

bool BuiltinStringTable(int id, CRyvString& text)
{
    // std::ssize is signed, so a negative id compares as negative instead of turning into a huge
    // unsigned number. Ids 0 to 168 pass; -1 and 169, the value of Count, are turned away before
    // `text` is touched, so a fallback that the caller put there survives.
    if (id < 0 || id >= std::ssize(kEnglish))
        return false;
    // Placeholders such as %1 go out as they stand, for the caller to fill in.
    text = CRyvString(kEnglish[id]);
    return true;
}

} // namespace tuk
