// The contact list with 10,000 contacts, against one with 100.

#include "app/shell/cl_row_painter.h"
#include "app/ui/app_resources.h"
#include "app/ui/global_settings.h"
#include "bench/support/ratio.h"
#include "common/ui/hidpi.h"
#include "platform/ui/application.h"
#include "tests/support/program_folder.h"

namespace {

constexpr AccountId kAccount = 1;
constexpr ContactId kFirstContact = 0x80000001;
constexpr int kGroups = 4;
constexpr SIZE kWindow{360, 480};

ContactStatusInfo StatusOf(bool online)
{
    return {online ? 2 : kStatusOffline, {{online ? SkinImage::Online : SkinImage::Offline}}};
}

class List {
public:
    explicit List(int contacts) : m_contacts(contacts)
    {
        m_tree.AddAccount(kAccount, u"100001", SkinImage::Online, true);
        for (int group = 1; group <= kGroups; ++group)
            m_tree.AddGroup(kAccount, group, u"Group", true);
        for (int i = 0; i < contacts; ++i) {
            // The remainder is taken before the addition. 7919 shares no factor with 100 or
            // 10,000, so each name occurs once, but out of order: with 100 contacts they begin
            // 100000, 100019, 100038.
            const CRyvString name = CRyvString(u"Contact ") + CRyvString(100000 + i * 7919 % contacts);
            m_tree.AddContact({kFirstContact + i, kAccount, ContactId(1 + i % kGroups), name, StatusOf(i % 3 == 0)});
        }
    }

    // Halfway down.
    void Repaint(DC& dc)
    {
        const RECT client = RECT::At({}, kWindow);
        CCLItem& root = m_tree.GetRoot();
        dc.FillRect(client, SkinBrush());
        // The offset is negative once the list is taller than the window: at a height of 10,480 it
        // is -5,000, which brings the list's middle to the window's middle.
        root.Draw(CCLRowPainter(dc, m_tree, true), (kWindow.cy - root.GetTotalHeight()) / 2, client);
    }

    void ChangeAStatus()
    {
        // Steps of 31 reach every contact before one comes round again: with 100 contacts the
        // offsets are 0, 31, 62, 93, 24.
        const ContactId contact = kFirstContact + m_changes++ * 31 % m_contacts;
        // The status is turned round, so each call makes a real change.
        m_tree.SetContactStatus(contact, StatusOf(!m_tree.FindContact(contact)->IsOnline()));
    }

private:
    CContactTree m_tree{CLMetrics{}, CLMode::Groups, false};
    int m_contacts;
    int m_changes = 0;
};

struct Surroundings {
    Surroundings()
    {
        g_HIDPI_LogPixelsX = g_HIDPI_LogPixelsY = GetScreenDpi();
        // The skins have to be in the folder before the resources are made.
        folder.Link("Skins");
        LoadGlobalSettings(GlobalSettings());
        resources.emplace();
    }

    testing_support::ProgramFolder folder;
    Application application{u"Ryv", u""};
    // Optional so that it can be filled at the end of the constructor; as the last member it is
    // also destroyed first, while the application still exists.
    std::optional<CAppResources> resources;
};

void Measure(benchmark::State& state, bool changeStatus)
{
    const Surroundings surroundings;
    List list(static_cast<int>(state.range()));
    Bitmap window(kWindow);
    DC dc(window);
    // The first repaint is not timed, so work done only once does not count.
    list.Repaint(dc);
    for (auto _ : state) {
        if (changeStatus)
            list.ChangeAStatus();
        list.Repaint(dc);
    }
}

void Repaint(benchmark::State& state)
{
    Measure(state, false);
}

void StatusChange(benchmark::State& state)
{
    Measure(state, true);
}

BENCHMARK(Repaint)->Arg(100)->Arg(10'000);
BENCHMARK(StatusChange)->Arg(100)->Arg(10'000);

const bench::Ratio kRepaint("Contact list: a repaint with 10,000 contacts, against 100", "Repaint/10000", "Repaint/100",
                            2);
const bench::Ratio kStatusChange("Contact list: a status change and its repaint, likewise", "StatusChange/10000",
                                 "StatusChange/100", 2);

} // namespace
