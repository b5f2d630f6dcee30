// Feeds a stream to an account in the plug-in as it ships. The first byte chooses how far the login has come.

#include "tests/protos/tuk/account_rig.h"

using namespace testing_support;
using namespace server;

namespace {

// No input could guess the request's id, so this one is a series of subtypes and counted bodies.
// The contact is our own number and has no alias: replies are stored twice, and a nick renames it.
void AnswerDetailsRequest(AccountRig& rig, ByteReader& in)
{
    rig.LogIn({Group(u"A", 1), Contact(u"100", 1, 1)});
    const uint16_t requestId = rig.AskForDetails(rig.Contact(u"100"));
    for (bool more = true; more;) {
        const MetaSubtype subtype{in.U16LE()};
        const ByteSpan body = in.Bytes(in.U8());
        more = in.Ok() && in.Remaining() > 0;
        rig.Receive(DetailsReply(requestId, subtype, body, more));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static AccountRig rig({CNamedField::Int8(u"X status", 7)});

    ByteReader in({data, size});
    switch (in.U8() % 4) {
    case 0: rig.SetStatus(Status::Online); break;
    case 1: rig.StartUp(); break;
    case 3: AnswerDetailsRequest(rig, in); break;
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
