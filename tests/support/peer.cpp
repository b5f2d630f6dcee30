/*
 * Runs a Python script as a child process, with one end of a socket pair as both its input and
 * output. The test reads the script's lines from the other end, and closing the writing side tells
 * the script to finish.
 */
#include "tests/support/peer.h"

#include "tests/support/environment.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

Peer::Peer(const std::string& script, std::vector<std::string> arguments)
{
    // -u makes Python send each line at once, and -B keeps it from writing bytecode beside the
    // scripts.
    arguments.insert(arguments.begin(), {Python(), "-B", "-u", SourceDir() / "tests/peers" / script});
    // These pointers lead into `arguments`, which must not change until the spawn.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::runtime_error("no channel to " + script);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    const int error = posix_spawn(&m_process, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this copy stayed open, ReadLine would never see the script's end.
    close(ends[1]);
    m_channel = ends[0];
    if (error != 0)
        throw std::runtime_error("cannot start " + script);
}

Peer::~Peer()
{
    // Must precede waitpid, since the script ends only when its input does.
    shutdown(m_channel, SHUT_WR);
    waitpid(m_process, nullptr, 0);
    close(m_channel);
}

std::string Peer::ReadLine()
{
    std::string line;
    // Reading single bytes leaves what follows the newline in the socket for the next call.
    for (char next = 0; read(m_channel, &next, 1) == 1 && next != '\n';)
        line += next;
    return line;
}

} // namespace testing_support
