#include "protos/jabber/text_id.h"

namespace jabber {

namespace {

constexpr std::u16string_view kEnglish[] = {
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
    u"Account",
    u"Password",
    u"Show password",
    u"Save password",
    u"Resource",
    u"Server",
    u"Port",
    u"Use SSL",
    u"Expert",
    u"Manually specify connection host",
    u"Server",
    u"Port",
    u"Enable stream compression",
    u"Request authorization",
    u"Grant authorization",
    u"Revoke authorization",
    u"Authorization request: ",
    u"Authorization",
    u"Accept",
    u"Decline",
    u"Ignore",
    u"General",
    u"Home",
    u"Work",
    u"Company",
    u"Phones",
    u"Personal",
    u"About",
    u"Account name",
    u"Display name",
    u"First name",
    u"Middle name",
    u"Last name",
    u"Country",
    u"City",
    u"State",
    u"Zip",
    u"Street",
    u"Email",
    u"Company name",
    u"Div/dept",
    u"Position",
    u"Home phone",
    u"Home fax",
    u"Cellular",
    u"Work phone",
    u"Work fax",
    u"Gender",
    u"Female",
    u"Male",
    u"Age",
    u"Home page",
    u"Birthday",
    u"About",
    u"Note on user",

    // Why a message came back
    u"The contact cannot receive messages",
    u"The address does not exist",
    u"The contact is temporarily unavailable",
    u"The server does not allow it",
    u"The contact's server was not found",
    u"The contact's server did not answer in time",

    // Why the connection ended before the server confirmed a message
    u"The server refused what was sent, as too large or not allowed",
    u"The account was connected from elsewhere",
    u"The server was shutting down",
    u"The server found the connection idle for too long",
    u"The server could not read what was sent",
    u"The connection ended before the server confirmed it",
    u"The connection ended before it was sent",
};
static_assert(std::size(kEnglish) == static_cast<size_t>(TextId::Count));

} // namespace

bool GetEnglishText(int id, CRyvString& out)
{
    if (id < 0 || id >= std::ssize(kEnglish))
        return false;
    out = kEnglish[id];
    return true;
}

} // namespace jabber
