#pragma once

// The pictures that every skin has. They share one range of plain indexes with the pictures that plug-ins register,
// which follow from NamedCount up; that is why these convert to int.
namespace SkinImage {
enum : int {
    None = -1,

    // Statuses
    AtHome = 0,
    AtWork = 1,
    Away = 2,
    Connecting = 3,
    Depression = 4,
    DoNotDisturb = 5,
    Evil = 6,
    FreeForChat = 7,
    InvisibleForAll = 8,
    Invisible = 9,
    Lunch = 10,
    NotAvailable = 11,
    Occupied = 12,
    Offline = 13,
    Online = 14,

    // Contact list
    CloseAllGroups = 15,
    CreateGroup = 16,
    DeleteContact = 17,
    DeleteGroup = 18,
    GroupClosed = 19,
    GroupOpened = 20,
    MoveToGroup = 21,
    MessageIn = 22,
    MessageOut = 23,
    MessageOutAck = 24,
    MessageOffline = 25,
    SendMessage = 26,
    OpenAllGroups = 27,
    RenameContact = 28,
    RenameGroup = 29,
    RootClosed = 30,
    RootOpened = 31,
    UserDetails = 32,
    History = 33,
    Copy = 34,
    AccountSettings = 35,

    // Message window
    Background = 36,
    Quote = 37,
    Reply = 38,
    Cut = 39,
    Paste = 40,
    Smilies = 41,
    Clear = 42,
    CloseTab = 43,
    CloseMessageWindow = 44,
    RightArrow = 45,
    LeftArrow = 46,

    // Options
    PrefContacts = 47,
    PrefEvents = 48,
    PrefAntiSpam = 49,
    PrefSounds = 50,
    PrefInterface = 51,
    PrefAccounts = 52,
    PrefConnection = 53,

    // Miscellaneous
    Empty = 54,
    Info = 55,
    Update = 56,
    SaveAs = 57,
    Delete = 58,
    Warning = 59,
    OpenFolder = 60,
    Tick = 61,

    // Main menu
    Quit = 62,
    About = 63,
    Preferences = 64,
    HideGroups = 65,
    ShowGroups = 66,
    ShowAll = 67,
    ShowOnline = 68,
    MyDetails = 69,
    Find = 70,

    NamedCount
};
} // namespace SkinImage
