// The parsers of the receive path without an account's threads, which lets it try far more inputs.
// It shares the corpus of receive_fuzzer.cpp, and hands every frame to every parser.

#include "protos/tuk/directory/details.h"
#include "protos/tuk/wire/login.h"
#include "protos/tuk/wire/messages.h"
#include "protos/tuk/wire/meta.h"
#include "protos/tuk/wire/roster_packets.h"
#include "protos/tuk/wire/service.h"
#include "protos/tuk/wire/user_info.h"

#include <cstdlib>

using namespace tuk;

namespace {

void ParseBody(ByteReader body)
{
    AuthKeyReply::Unpack(body);
    LoginReplyPacket::Unpack(body);
    RateInfoPacket::Unpack(body);
    RateNoticePacket::Unpack(body);
    SelfInfoPacket::Unpack(body);
    ClientResponsePacket::Unpack(body);
    AuthRequestIn::Unpack(body);
    AuthReplyIn::Unpack(body);

    if (const auto message = IncomingMessagePacket::Unpack(body))
        MessageAck(*message);
    if (const auto reply = MetaReplyPacket::Unpack(body)) {
        OfflineMessageRecord::Unpack(*reply);
        if (const auto data = MetaDataReply::Unpack(*reply)) {
            SearchResultRecord::Unpack(*data);
            ReadDetails(*data);
        }
    }
    if (const auto list = RosterListPacket::Unpack(body)) {
        // No item that was received is lost in the cache.
        const Bytes cache = list->Pack();
        if (RosterListPacket::Unpack(ByteReader(cache)).value().items.size() != list->items.size())
            std::abort();
    }
    if (const auto user = UserInfoBlock::Unpack(body)) {
        user->GetStatusWord();
        XStatusTable::IndexOf(user->tlvs);
        FormFor(user->screenName, user->tlvs, true, u"");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteReader input({data, size});
    input.Skip(1);
    ReceiveBuffer stream;
    stream.Append(input.Rest());
    while (const auto frame = stream.Next()) {
        ByteReader in(frame->data);
        SignOffPacket::Unpack(in);
        if (SnacHeader::Unpack(in))
            ParseBody(in);
    }
    return 0;
}
