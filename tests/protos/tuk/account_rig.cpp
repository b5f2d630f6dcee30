/*
 * Plays both the user and the server of one account and turns the outcome into plain values that a
 * test can compare. Status changes go in through the protocols manager and server bytes through
 * the scripted network, while results are read from the sent frames, the contact list and the
 * host's event log. Steps settle the host before they return, so that posted work has run. Taking
 * the sent frames also removes them, so each look shows only what came since the last.
 */
#include "tests/protos/tuk/account_rig.h"

#include "common/md5.h"
#include "sdk/pane_list.h"

using namespace tuk;

namespace testing_support {

RosterItem Sent::Item() const
{
    ByteReader in(body);
    // Throws if the body does not unpack as a list item.
    return RosterItem::Unpack(in).value();
}

AccountRig::AccountRig(CNamedFieldList settings)
{
    settings.Add(CNamedField::String(u"Account name", u"100"));
    // The setting holds the MD5 digest, not the password itself.
    settings.Add(CNamedField(u"Account password", CMD5::Hash("secret")));
    settings.Add(CNamedField::String(u"Server name", u"login.invalid"));
    settings.Add(CNamedField::Int8(u"Move servers", 0));
    settings.Add(CNamedField::Int8(u"Keep alive", 0));
    account = host.AddAccount(kKind, std::move(settings));
}

void AccountRig::Restart()
{
    host.Stop();
    // The scripted network has to be registered again between stop and start, so that the
    // restarted plug-in finds it.
    network.Register();
    host.Start();
    // The id is looked up anew, by its place as the first account.
    account = g_ProtocolsManager->GetAccountIdByIndex(0);
}

void AccountRig::SetStatus(Status status)
{
    g_ProtocolsManager->SetStatus(account, static_cast<int>(status));
    host.Settle();
}

void AccountRig::Receive(ByteSpan bytes)
{
    network.Deliver(network.Latest(), bytes);
    host.Settle();
}

std::vector<Sent> AccountRig::TakeSent()
{
    host.Settle();
    ReceiveBuffer stream;
    stream.Append(network.TakeSent());
    std::vector<Sent> frames;
    while (const auto frame = stream.Next()) {
        // A frame of another channel keeps a zero id and request id, and tests expect SnacId{} for
        // the hello.
        Sent& sent = frames.emplace_back(Sent{{frame->channel, frame->data}});
        if (ByteReader in(frame->data); frame->channel == FlapChannel::Snac) {
            const SnacHeader header = SnacHeader::Unpack(in).value();
            sent.id = header.id;
            sent.requestId = header.requestId;
            sent.body = ToBytes(in.Rest());
        }
    }
    return frames;
}

void AccountRig::StartUp(Status status)
{
    SetStatus(status);
    // The redirect makes the account open a second socket. The next Receive goes to the latest
    // socket, hence to that one, so the two deliveries cannot be joined.
    Receive(server::Join({server::Hello(), server::Redirect()}));
    Receive(server::Join({server::Hello(), server::RateInfo()}));
    network.TakeSent();
}

void AccountRig::LogIn(std::vector<RosterItem> items)
{
    StartUp();
    Receive(server::Join({server::List(std::move(items)), server::OwnStatus(0)}));
    network.TakeSent();
    host.Events().Clear();
}

std::vector<Sent> AccountRig::AnswerEdits(std::vector<uint16_t> codes)
{
    std::vector<Sent> edits = TakeSent();
    // Relies on the ids of the list edits forming one unbroken range from add to delete.
    std::erase_if(edits,
                  [](const Sent& sent) { return sent.id < SnacId::RosterAdd || sent.id > SnacId::RosterDelete; });
    // Pads with 0 or cuts to one code for each edit: {3} with two edits becomes {3, 0}.
    codes.resize(edits.size());
    for (size_t i = 0; i < edits.size(); ++i)
        Receive(server::SnacFrame(SnacId::RosterAck, ByteWriter().U16(codes[i]).Data(), edits[i].requestId));
    return edits;
}

uint16_t AccountRig::AskForDetails(ContactId contact)
{
    PaneList panes;
    g_ProtocolsManager->GetContactDetailsDlgInfo(account, contact, panes);
    // Throws if opening the details sent nothing.
    const Sent request = TakeSent().at(0);
    // The request is read with the reply's unpacker, which is enough to get at the id.
    return tuk::MetaReplyPacket::Unpack(ByteReader(request.body))->requestId;
}

ContactId AccountRig::Group(const CRyvString& name) const
{
    CRyvArray<ContactListRow> rows;
    g_ContactListData->EnumerateAccountItems(account, rows);
    for (const ContactListRow& row : rows) {
        if (g_ContactListData->GetItemString(row.group, item_keys::kAccountName) == name)
            return row.group;
    }
    // 0 says that no listed row belongs to a group of that name.
    return 0;
}

CRyvString AccountRig::Alias(const CRyvString& name)
{
    return g_ContactListData->GetItemString(Contact(name), item_keys::kAlias).value_or(u"");
}

std::string AccountRig::Describe(const LayeredIcon& icon)
{
    std::string text;
    for (const int image : icon) {
        const CRyvString file = host.resources.FileOf(image);
        // Cuts the four characters at each end: "tuk_away.png" has 12, so 4 are taken from place
        // 4, giving "away".
        text += (text.empty() ? "" : "+") + file.Substring(4, file.GetLength() - 8).ToUtf8();
    }
    return text;
}

std::string AccountRig::Icons(const CRyvString& name)
{
    const ContactId contact = Contact(name);
    ContactStatusInfo info;
    g_ProtocolsManager->GetContactStatusInfo(account, contact, info);
    // Later events overwrite earlier ones, so the last announcement wins over the answer asked for
    // above.
    for (const Event& event : host.Events().All(events::kContactStatusChanged)) {
        if (event.Int1() == contact)
            info = event.Value2<ContactStatusInfo>();
    }

    std::string text;
    for (const auto& icons : {info.statusIcons, info.extraIcons}) {
        for (const LayeredIcon& icon : icons)
            text += (text.empty() ? "" : " ") + Describe(icon);
    }
    return text;
}

std::vector<std::string> AccountRig::Warnings()
{
    std::vector<std::string> texts;
    for (const Event& event : host.Events().All(events::kWarning))
        texts.push_back(event.Text2().ToUtf8());
    return texts;
}

std::vector<MessageRecord> AccountRig::Messages()
{
    std::vector<MessageRecord> messages;
    for (const Event& event : host.Events().All(events::kMessageReceived)) {
        messages.push_back(event.Value2<MessageRecord>());
        // The contact is not taken from the record but from the event that carried it.
        messages.back().contact = event.Int1();
    }
    return messages;
}

std::vector<std::string> AccountRig::Undelivered()
{
    // A report passes through the list's queue before it reaches the log.
    host.Settle();
    // A line can read "5: reason, 3 arrived, uncertain"; the last two parts appear independently
    // of each other.
    std::vector<std::string> lines;
    for (const Event& event : host.Events().All(events::kMessageNotDelivered)) {
        const auto failure = event.Value2<DeliveryFailure>();
        std::string line = std::to_string(failure.messageId) + ": " + failure.reason.ToUtf8();
        if (failure.arrivedLength != 0)
            line += ", " + std::to_string(failure.arrivedLength) + " arrived";
        lines.push_back(line + (failure.uncertain ? ", uncertain" : ""));
    }
    return lines;
}

} // namespace testing_support
