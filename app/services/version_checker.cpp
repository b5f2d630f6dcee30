/*
 * Fetches the newest build number over HTTP on a thread of its own and reports it if it is higher
 * than kBuildNumber. The caller asks IsVersionCheckDue and then calls StartVersionCheck, which
 * does not look at the date itself. The time of the last answered check is kept in the settings.
 */
#include "app/services/version_checker.h"

#include "app/services/version.h"
#include "common/time.h"
#include "platform/http_client.h"
#include "platform/system.h"
#include "sdk/bus.h"

using namespace std::chrono_literals;

namespace {

constexpr std::u16string_view kCheckTimeKey = u"VerCheckTime";
constexpr size_t kLargestAnswer = 4096;
constexpr auto kTimeLimit = 60s;

// Pairs compare by year first, then by day of the year, so 31 December 2024, {124, 365}, comes
// before 1 January 2025, {125, 0}.
std::pair<int, int> LocalDay(const CRyvTime& time)
{
    const std::tm fields = time.GetLocal();
    return {fields.tm_year, fields.tm_yday};
}

std::string UserAgent()
{
    return "Mozilla/4.0 (compatible; ryvpdappc" + std::to_string(kBuildNumber) + "; Windows CE " +
           platform::SystemVersion() + ')';
}

} // namespace

std::string CVersionChecker::ConfiguredHost()
{
    return RYV_UPDATE_HOST;
}

CVersionChecker::CVersionChecker(Services::ISettingsService& settings, std::string host, uint16_t port,
                                 std::function<void(int)> onNewVersion)
    : m_settings(settings), m_host(std::move(host)), m_port(port), m_onNewVersion(std::move(onNewVersion))
{
}

CVersionChecker::~CVersionChecker()
{
    m_stop.request_stop();
    if (m_thread)
        m_thread->WaitTermination();
}

bool CVersionChecker::IsVersionCheckDue() const
{
    // With no stored time the last check counts as the start of 1970, which makes one due.
    const CRyvTime lastCheck(m_settings.GetInt32(Services::kBusGuid, kCheckTimeKey).value_or(0));
    return LocalDay(lastCheck) < LocalDay(CRyvTime());
}

void CVersionChecker::StartVersionCheck()
{
    // Waiting for 0 ms only asks whether the earlier thread has ended; if so, it is replaced
    // below.
    if (m_host.empty() || (m_thread && !m_thread->WaitTermination(0ms)))
        return;
    m_thread.emplace(u"Version check", [this] { VersionCheckThread(); }).Resume();
}

void CVersionChecker::VersionCheckThread()
{
    const int newest = CheckForNewVersion();
    // Without an answer the time is not stored, so the check stays due.
    if (newest == 0)
        return;
    if (newest > kBuildNumber)
        m_onNewVersion(newest);
    m_settings.SetInt32(Services::kBusGuid, kCheckTimeKey, CRyvTime().GetUnixTime());
}

int CVersionChecker::CheckForNewVersion() const
{
    const auto answer = platform::HttpGet({m_host, m_port, "/newpda_ppc.php", UserAgent(), kLargestAnswer, kTimeLimit},
                                          m_stop.get_token());
    return static_cast<int>(CRyvString::FromUtf8(answer.value_or("")).Uint());
}
