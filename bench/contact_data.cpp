/*
 * Times how long a host takes to start when contacts are already stored. The contacts are made
 * once, and each round then stops the host and starts it again. The recorded events show whether
 * all of them came back.
 */
#include "bench/support/ratio.h"
#include "tests/app/services/sample_host.h"

using namespace testing_support;

namespace {

constexpr int kGroupSize = 50;

// From reading the settings file until a subscriber has heard of the last contact.
void LoadStoredContacts(benchmark::State& state)
{
    SampleHost host;
    const AccountId account = host.AddSample(u"me");
    ContactId group = 0;
    for (int i = 0; i < state.range(0); ++i) {
        // Starts a group at contacts 0, 50, 100 and so on: 20 groups for 1,000 contacts, 200 for
        // 10,000.
        if (i % kGroupSize == 0)
            group = host.AddGroup(account, CRyvString(u"Group ") + CRyvString(i));
        const ContactId contact = host.AddContact(account, group, CRyvString(100'000 + i));
        g_ContactListData->SetItemString(contact, item_keys::kAlias, CRyvString(u"Contact ") + CRyvString(i));
    }

    for (auto _ : state) {
        state.PauseTiming();
        host.Stop();
        // Cleared before each start, so the check after the loop counts the last load alone.
        host.Events().Clear();
        state.ResumeTiming();
        host.Start();
    }
    if (std::ssize(host.Events().All(events::kContactAdded)) != state.range(0))
        state.SkipWithError("not every contact was loaded");
}
BENCHMARK(LoadStoredContacts)->Arg(1'000)->Arg(10'000)->UseRealTime()->Unit(benchmark::kMillisecond);

const bench::Ratio kLoad("Contact data: loading 10,000 stored contacts / 1,000", "LoadStoredContacts/10000",
                         "LoadStoredContacts/1000", 12);

} // namespace
