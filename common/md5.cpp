/*
 * Computes an MD5 digest in one call. The message is copied and padded to whole blocks of 64
 * bytes, and each block in turn is mixed into a state of four words, starting from what the block
 * before it left.
 */
#include "common/md5.h"

#include <bit>
#include <cmath>

namespace {

constexpr size_t kBlockSize = 64;
constexpr int kRotations[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

using State = std::array<uint32_t, 4>;

std::array<uint32_t, 64> MakeSines()
{
    std::array<uint32_t, 64> sines;
    for (size_t i = 0; i < sines.size(); ++i)
        sines[i] = static_cast<uint32_t>(std::ldexp(std::abs(std::sin(i + 1.0)), 32));
    return sines;
}

void AddBlock(State& state, const uint8_t* block)
{
    static const auto sines = MakeSines();
    // Copies the state, since the old values are added to the mixed ones at the end.
    auto [a, b, c, d] = state;
    for (int step = 0; step < 64; ++step) {
        const int round = step / 16;
        const uint32_t mixes[] = {(b & c) | (~b & d), (d & b) | (~d & c), b ^ c ^ d, c ^ (b | ~d)};
        const int words[] = {step, 5 * step + 1, 3 * step + 5, 7 * step};
        // The remainder keeps the index within the block's 16 words: step 16 is in round 1 and
        // reads word 81 % 16 = 1.
        const uint32_t sum = a + mixes[round] + sines[step] + CPacker::Unpack32LE(block + 4 * (words[round] % 16));
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, kRotations[round][step % 4]);
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

} // namespace

CMD5::Digest CMD5::Hash(ByteSpan data)
{
    const uint64_t bitCount = uint64_t{data.size()} * 8;
    ByteWriter message;
    message.Bytes(data).U8(0x80);
    // Leaves room for the 8-byte length. Three bytes of data get 52 zeros and fill one block; 56
    // bytes get 63 and fill two. The outer remainder turns 64 zeros into none.
    message.Zeros((kBlockSize - (message.Size() + sizeof bitCount) % kBlockSize) % kBlockSize);
    message.U32LE(bitCount & 0xFFFFFFFF).U32LE(bitCount >> 32);

    State state = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    for (size_t start = 0; start < message.Size(); start += kBlockSize)
        AddBlock(state, &message.Data()[start]);

    Digest digest;
    for (size_t i = 0; i < state.size(); ++i)
        CPacker::Pack32LE(&digest[4 * i], state[i]);
    return digest;
}
