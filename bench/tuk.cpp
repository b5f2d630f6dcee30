/*
 * Times an account's login against a prepared server stream with 500 and with 5,000 contacts, and
 * allows ten times the contacts to cost at most 15 times as long. The stream is built once, before
 * the clock runs, and is delivered in reads of up to 16 KiB. Every iteration gets a new rig; for a
 * later login, that rig first logs in and goes offline while the clock is paused.
 */
#include "bench/support/ratio.h"
#include "tests/protos/tuk/account_rig.h"

#include <optional>
#include <utility>

using namespace testing_support;
using namespace server;

namespace {

constexpr int kGroups = 20;
constexpr size_t kItemsPerFrame = 100;
constexpr size_t kBytesPerRead = 16 * 1024;

// The list, our status and every contact's arrival.
Bytes ServerStream(int contacts)
{
    ByteWriter stream;
    std::vector<RosterItem> items;
    for (int group = 1; group <= kGroups; ++group)
        items.push_back(Group(CRyvString(u"Group ") + CRyvString(group), group));
    for (int i = 1; i <= contacts; ++i) {
        // Spreads the contacts over groups 1 to 20: contact 19 goes to group 20 and contact 20 to
        // group 1. The name, 100,000 + i, must match the one in the arrivals below.
        items.push_back(Contact(CRyvString(100'000 + i), 1 + i % kGroups, i, {CTlv(0x0131, "Somebody")}));
        // The groups count too, so the first frame holds 20 groups and 80 contacts. The exchange
        // leaves the vector empty for the next frame; 500 contacts make five full frames and a
        // closing one of 20.
        if (items.size() == kItemsPerFrame)
            stream.Bytes(List(std::exchange(items, {}), true));
    }
    stream.Bytes(List(items)).Bytes(OwnStatus(0));

    const CTlvChain info =
        UserInfo(0, {Capability("caTukRelay"), Capability("caUTF8support"), Capability("capXS7pic")});
    for (int i = 1; i <= contacts; ++i)
        stream.Bytes(Arrival(std::to_string(100'000 + i), info));
    return stream.Take();
}

// A first login, or a later one that finds its contacts there, until the last status has been announced.
void Login(benchmark::State& state, bool again)
{
    const int contacts = static_cast<int>(state.range(0));
    const Bytes stream = ServerStream(contacts);
    std::optional<AccountRig> rig;
    const auto logIn = [&] {
        rig->StartUp();
        for (ByteReader in(stream); !in.AtEnd();)
            rig->network.Deliver(rig->network.Latest(), in.Bytes(std::min(kBytesPerRead, in.Remaining())));
        rig->host.Settle();
    };

    for (auto _ : state) {
        state.PauseTiming();
        // Also destroys the rig of the previous iteration, which the pause keeps out of the time.
        rig.emplace();
        if (again) {
            logIn();
            rig->SetStatus(Status::Offline);
            // Forgets the first login's announcements, so that the count after the loop covers the
            // timed login alone.
            rig->host.Events().Clear();
        }
        state.ResumeTiming();
        logIn();
    }
    // Looks at the last iteration's rig. An error here makes the reporter drop the run, so the
    // ratio shows up as not measured.
    if (std::ssize(rig->host.Events().All(events::kContactStatusChanged)) != contacts)
        state.SkipWithError("not every contact came online");
}
BENCHMARK_CAPTURE(Login, First, false)->Arg(500)->Arg(5'000)->UseRealTime();
BENCHMARK_CAPTURE(Login, Again, true)->Arg(500)->Arg(5'000)->UseRealTime();

const bench::Ratio kFirst("Tuk: a first login with 5,000 contacts / 500", "Login/First/5000", "Login/First/500", 15);
const bench::Ratio kAgain("Tuk: a later login with 5,000 contacts / 500", "Login/Again/5000", "Login/Again/500", 15);

} // namespace
