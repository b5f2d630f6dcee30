/*
 * Checks the daily question for a newer build against a small HTTP server on a loopback port. The
 * fixture listens, Restart builds a checker on the shared settings, and Accept starts checks until
 * a connection arrives, which Answer then serves. The time of the last check lives in the
 * settings, so a new checker shows what the one before it stored.
 */
#include "app/services/services_manager.h"
#include "app/services/settings_service.h"
#include "app/services/version_checker.h"
#include "common/time.h"
#include "tests/support/test.h"

#include <gmock/gmock.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The test plays the server by hand.
class VersionCheck : public testing::Test {
protected:
    VersionCheck()
    {
        // The port is left 0, so the system picks a free one, and getsockname tells which.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        socklen_t size = sizeof address;
        EXPECT_TRUE(bind(listener, generic, size) == 0 && listen(listener, 4) == 0 &&
                    getsockname(listener, generic, &size) == 0);
        port = ntohs(address.sin_port);
    }
    ~VersionCheck() override { close(listener); }

    void Restart(const char* host = "127.0.0.1")
    {
        // Destroys the checker before it, while the settings and notices carry over.
        checker.emplace(settings, host, port, [this](int build) { notices.push_back(build); });
    }

    // Starts a check, and again until the one before has ended.
    int Accept()
    {
        int client = -1;
        EXPECT_TRUE(WaitUntil([&] {
            if ((client = accept(listener, nullptr, nullptr)) < 0)
                checker->StartVersionCheck();
            return client >= 0;
        }));
        return client;
    }

    // Gives the request, once the client has hung up.
    std::string Answer(const std::string& body, const std::string& status = "200 OK")
    {
        const int client = Accept();
        std::string request;
        // Byte by byte, to stop at the blank line that ends the request.
        for (char c; !request.ends_with("\r\n\r\n") && read(client, &c, 1) == 1;)
            request += c;
        const std::string reply =
            "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        // The client may hang up before it has taken a long body; the flag makes that an error
        // instead of a signal that ends the process.
        send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        for (char c; read(client, &c, 1) == 1;) {
        }
        close(client);
        return request;
    }

    ProgramFolder folder;
    Services::CServicesManager bus;
    Services::CSettingsService settings{bus};
    // Non-blocking, so that accept returns at once when nobody has connected, which the polling in
    // Accept needs.
    int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    uint16_t port = 0;
    std::vector<int> notices;
    // Declared last, so destroyed first: its callback writes to notices.
    std::optional<CVersionChecker> checker;
};

TEST_F(VersionCheck, OnlyAnAnswerEndsTheDaysChecksAndOnlyANewerBuildGivesANotice)
{
    // The running build is 2101, so 2102 is news and 2101 an answer without a notice. Text without
    // a number, an error status and a body of 10,004 bytes count as no answer.
    const struct {
        std::string body, status;
        bool stillDue;
        std::vector<int> notices;
    } cases[] = {{" 2102\n", "200 OK", false, {2102}},
                 {"2101", "200 OK", false, {}},
                 {"abc", "200 OK", true, {}},
                 {"4040", "404 Not Found", true, {}},
                 {"2102" + std::string(10'000, ' '), "200 OK", true, {}}};
    for (const auto& [body, status, stillDue, expected] : cases) {
        // 25 hours ago, so a check is due whatever the case before stored.
        settings.SetInt32(Services::kBusGuid, u"VerCheckTime", CRyvTime().GetUnixTime() - 25 * 3600);
        Restart();
        ASSERT_TRUE(checker->IsVersionCheckDue());
        EXPECT_THAT(Answer(body, status), testing::AllOf(testing::StartsWith("GET /newpda_ppc.php HTTP/1.1\r\n"),
                                                         testing::HasSubstr("(compatible; ryvpdappc2101; ")));
        Restart();
        EXPECT_EQ(checker->IsVersionCheckDue(), stillDue) << body.substr(0, 8);
        EXPECT_EQ(std::exchange(notices, {}), expected) << body.substr(0, 8);
    }
}

TEST_F(VersionCheck, ASilentServerGetsOneRequestAndDoesNotDelayStopping)
{
    Restart("");
    checker->StartVersionCheck();
    Restart();
    const int client = Accept();
    // The first request is still unanswered, so this must not open a second connection.
    checker->StartVersionCheck();

    const auto start = std::chrono::steady_clock::now();
    checker.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kPatience) << "it sat out the request's time limit";
    EXPECT_LT(accept(listener, nullptr, nullptr), 0);
    close(client);
}

} // namespace
