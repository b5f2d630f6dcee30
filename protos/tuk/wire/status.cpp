#include "protos/tuk/wire/status.h"

namespace tuk {
namespace {

struct StatusWord {
    Status status;
    uint16_t word;
    // The bits of a received word that must equal `word`.
    uint16_t mask;
};

// Peers set several bits at once, so the strongest status comes first.
constexpr StatusWord kStatusWords[] = {
    {Status::FreeForChat, 0x2000, 0x2000},
    {Status::NotAvailable, 0x0400, 0x0400},
    {Status::DoNotDisturb, 0x0200, 0x0200},
    {Status::Occupied, 0x1000, 0x1000},
    {Status::Lunch, 0x0120, 0xFFFF},
    {Status::Away, 0x0100, 0x0100},
    {Status::Invisible, 0x0001, 0x0001},
    {Status::InvisibleForAll, 0x0001, 0x0001}, // told from Invisible only by the privacy mode
    {Status::Evil, 0x0030, 0xFFFF},
    {Status::Depression, 0x0040, 0xFFFF},
    {Status::AtHome, 0x0050, 0xFFFF},
    {Status::AtWork, 0x0060, 0xFFFF},
    {Status::Online, 0x0000, 0xFFFF},
};

} // namespace

uint16_t StatusWordFromIndex(Status status)
{
    for (const StatusWord& row : kStatusWords) {
        if (row.status == status)
            return row.word;
    }
    return 0xFFFF;
}

Status StatusIndexFromWord(uint16_t word)
{
    for (const StatusWord& row : kStatusWords) {
        if ((word & row.mask) == row.word)
            return row.status;
    }
    return Status::Online;
}

} // namespace tuk
