#pragma once

#include "common/thread.h"
#include "sdk/settings_service.h"

#include <functional>
#include <optional>
#include <stop_token>
#include <string>

// Asks the maker's server for the newest build, at most once a calendar day, on a thread of its own. One thread uses
// the object. Destroying it aborts a request and waits for that thread, so do that before the settings go.
class CVersionChecker {
public:
    // The host that the build was configured with; usually none.
    static std::string ConfiguredHost();

    // Without a host no request is ever made. `onNewVersion` is called on the check's thread.
    CVersionChecker(Services::ISettingsService& settings, std::string host, uint16_t port,
                    std::function<void(int build)> onNewVersion);
    ~CVersionChecker();

    bool IsVersionCheckDue() const;
    // Does nothing while an earlier check is running.
    void StartVersionCheck();

private:
    void VersionCheckThread();
    // 0 on any failure.
    int CheckForNewVersion() const;

    Services::ISettingsService& m_settings;
    const std::string m_host;
    const uint16_t m_port;
    const std::function<void(int)> m_onNewVersion;
    std::stop_source m_stop;
    std::optional<CRyvThread> m_thread;
};
