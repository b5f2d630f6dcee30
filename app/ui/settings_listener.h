#pragma once

// What the user has just changed in the global settings.
enum class SettingsChange {
    TrayIcon = 0,
    ContactListMode = 4,
    OnlyOnline = 5,
    Columns = 6,
    AlertItems = 13,
    Skin = 14,
    Colors = 15,
    Smilies = 16,
    Language = 17,
    AntispamOnlyFromList = 18,
    AntispamEnable = 19,
    AntispamQuestion = 20,
    AntispamAnswer = 21,
    AntispamConfirm = 22,
};

// Told on the main thread, after the record has taken the new value.
class ISettingsListener {
public:
    virtual void OnSettingsChanged(SettingsChange change) = 0;

protected:
    ~ISettingsListener() = default;
};
