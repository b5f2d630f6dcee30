/*
 * Gives each user-visible text a fixed number and declares the lookup of its built-in English
 * wording. The numbers run from 0 without a gap, because the lookup uses them as positions in a
 * table of strings. A new id therefore needs its string at the same place in that table, and
 * Count, which closes the enum, lets the compiler compare the two lengths.
 */
#pragma once

#include "common/string.h"

namespace tuk {

// The plug-in's user-visible texts. The numbers are shared with the language files: a new text goes at the end.
enum class TextId {
    UpdateContactList = 0,

    // Statuses
    AtHome = 1,
    AtWork = 2,
    Away = 3,
    // Its English text is "Connection", the same as that of the option page's Connection (53).
    Connecting = 4,
    Depression = 5,
    DoNotDisturb = 6,
    Evil = 7,
    FreeForChat = 8,
    InvisibleForAll = 9,
    Invisible = 10,
    Lunch = 11,
    NotAvailable = 12,
    Occupied = 13,
    Offline = 14,
    Online = 15,

    // Privacy
    PrivacyStatus = 16,
    VisibleForAll = 17,
    VisibleForVisibleList = 18,
    VisibleExceptInvisibleList = 19,
    VisibleForContactList = 20,
    // Reads "Invisible for all" in English, like the status InvisibleForAll (9). The wording is
    // the same but the ids are two, so a change to one text leaves the other alone.
    VisibleForNobody = 21,
    AddToVisibleList = 22,
    RemoveFromVisibleList = 23,
    AddToInvisibleList = 24,
    RemoveFromInvisibleList = 25,
    AddToIgnoreList = 26,
    RemoveFromIgnoreList = 27,

    // X-status
    StatusPicture = 28,
    Name = 29,
    Description = 30,
    RequestXStatus = 31,

    // Authorization
    RequestAuthorization = 32,
    AuthorizationRequest = 33,
    EnterRequestReason = 34,
    DefaultRequestReason = 35,
    AuthorizationAccepted = 36,
    AuthorizationDeclined = 37,
    // The English text ends in a colon and a space, ready for something to follow;
    // AuthorizationRequest (33) is the same wording without them.
    AuthorizationRequestPrefix = 38,
    Authorization = 39,
    Accept = 40,
    Decline = 41,
    Ignore = 42,

    // Adding a contact
    AddContact = 43,
    AddToContactList = 44,
    // Same English wording as AddContact (43), under a number of its own.
    AddContactCaption = 45,
    AddContactAccountName = 46,
    ContactName = 47,
    Group = 48,

    // Option pages
    Account = 49,
    Password = 50,
    ShowPassword = 51,
    SavePassword = 52,
    Connection = 53,
    Host = 54,
    Port = 55,
    MoveServers = 56,
    KeepAlive = 57,
    AutoUpdateContactList = 58,
    AutoSwitchPrivacy = 59,

    // Details pages
    General = 60,
    Home = 61,
    Work = 62,
    Company = 63,
    Phones = 64,
    Personal = 65,
    OriginallyFrom = 66,
    Interests = 67,
    // Shares the wording "About" with About (95), as AccountName (69) shares "Account name" with
    // AddContactAccountName (46).
    AboutCaption = 68,
    AccountName = 69,
    DisplayName = 70,
    FirstName = 71,
    LastName = 72,
    Email = 73,
    Country = 74,
    City = 75,
    State = 76,
    Zip = 77,
    Street = 78,
    CompanyName = 79,
    Department = 80,
    Occupation = 81,
    Position = 82,
    WebSite = 83,
    HomePhone = 84,
    HomeFax = 85,
    Cellular = 86,
    WorkPhone = 87,
    WorkFax = 88,
    Gender = 89,
    Age = 90,
    MaritalStatus = 91,
    HomePage = 92,
    Birthday = 93,
    Languages = 94,
    About = 95,
    NoteOnUser = 96,

    // Search pages
    ByNumber = 97,
    ByEmail = 98,
    Global1 = 99,
    Global2 = 100,
    SearchByNumber = 101,
    SearchByEmail = 102,
    GlobalSearch = 103,
    Nickname = 104,
    Language = 105,
    Keywords = 106,
    OnlineOnly = 107,

    // Connection warnings
    SocketConnectError = 108,
    EnterAccountData = 109,
    ServerPause = 110,

    // Refused list edits
    ItemNotFound = 111,
    ItemExists = 112,
    ErrorAddingItem = 113,
    ItemLimitExceeded = 114,
    TukContactInAimList = 115,
    AuthorizationRequired = 116,

    // Login and sign-off errors
    InvalidLogin = 117,
    ServiceUnavailable = 118,
    UnknownError = 119,
    IncorrectLogin = 120,
    MismatchLogin = 121,
    InternalClientError = 122,
    InvalidAccount = 123,
    DeletedAccount = 124,
    ExpiredAccount = 125,
    NoDatabaseAccess = 126,
    NoResolverAccess = 127,
    InvalidDatabaseFields = 128,
    BadDatabaseStatus = 129,
    BadResolverStatus = 130,
    InternalError = 131,
    ServiceOffline = 132,
    SuspendedAccount = 133,
    DatabaseSendError = 134,
    DatabaseLinkError = 135,
    ReservationMapError = 136,
    ReservationLinkError = 137,
    TooManyUsers = 138,
    TooManyUsersReservation = 139,
    RateLimitReservation = 140,
    TooHeavilyWarned = 141,
    ReservationTimeout = 142,
    UpgradeRequired = 143,
    UpgradeRecommended = 144,
    RateLimit = 145,
    CannotRegister = 146,
    InvalidSecurId = 147,
    SuspendedForAge = 148,
    UsedElsewhere = 149,
    ServerError = 150,

    // Soft keys
    Ok = 151,
    Cancel = 152,

    // Why a message did not reach its contact
    SentTooFastForServer = 153,
    SentTooFastForClient = 154,
    RecipientNotLoggedOn = 155,
    NotSupportedByClient = 156,
    RefusedByClient = 157,
    MessageUnreadable = 158,
    OwnListsBlockRecipient = 159,
    RecipientTooHeavilyWarned = 160,
    RecipientUnavailable = 161,
    OfflineStoreFull = 162,
    EndedBeforeSent = 163,
    EndedBeforeConfirmed = 164,
    NotOnTheList = 165,

    // What the directory's pages cannot send as typed
    KeywordsNeedInterest = 166,
    // Takes two values: %1 is the zip as typed and %2 the number that is kept.
    ZipKeptAsNumber = 167,
    // Takes only %1, the zip as typed. The limit in the English text, 4294967295, is the largest
    // unsigned 32-bit number.
    ZipTooLarge = 168,

    // Not a text but the number of texts: with no value of its own it is one more than the entry
    // above, 168 + 1 = 169. It must stay last and without a number, so that it moves along when a
    // text is added before it.
    Count
};

// The built-in English text of an id. An unknown id gives false and leaves `text` alone.
bool BuiltinStringTable(int id, CRyvString& text);

} // namespace tuk
