// Feeds a stream to an account in the plug-in as it ships. The first byte chooses how far the login has come.

#include "tests/protos/tuk/account_rig.h"

using namespace testing_support;
using namespace server;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static AccountRig rig({CNamedField::Int8(u"X status", 7)});

    ByteReader in({data, size});
    switch (in.U8() % 3) {
    case 0: rig.SetStatus(Status::Online); break;
    case 1: rig.StartUp(); break;
    default:
        rig.LogIn({Group(u"A", 1), Contact(u"7", 1, 1), Contact(u"Bo B", 1, 2, {CTlv(0x66)}),
                   OnList(ItemType::Ignore, u"9", 3)});
    }
    rig.Receive(in.Bytes(in.Remaining() / 2));
    rig.Receive(in.Rest());

    // Every input starts from the same state.
    rig.SetStatus(Status::Offline);
    g_ProtocolsManager->DeleteGroup(rig.account, 0);
    g_ContactListData->DeleteTemporaryContacts(rig.account);
    rig.TakeSent();
    rig.host.Events().Clear();
    return 0;
}
