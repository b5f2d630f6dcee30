#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

// A running script of tests/peers/. It is expected to end when its standard input does, which also happens when the
// test crashes.
class Peer {
public:
    Peer(const std::string& script, std::vector<std::string> arguments);
    Peer(const Peer&) = delete;
    ~Peer();

    // The next line that it prints; empty when it has ended.
    std::string ReadLine();

private:
    pid_t m_process = 0;
    int m_channel = -1;
};

} // namespace testing_support
