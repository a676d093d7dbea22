// What a signal does to the game, each case in a process of its own: noted
// while the start is armed, and the end then by the signal itself; as if
// there were no handler once disarmed; ignored when the program was
// started with it ignored.

#include "platform/StopRequests.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane {
namespace {

struct SignalCase {
    const char* Label;
    std::function<int()> Child; // its exit status, if it lives
    int EndedBy;                // the signal that ends the child; 0: it exits
};

const SignalCase Cases[] = {
    {"armed: noted, then the end by it",
     [] {
         StopRequests::Arm({});
         std::raise(SIGTERM);
         if (StopRequests::Signal() != SIGTERM || !StopRequests::Requested() || StopRequests::StatusForSignal() != 143)
             return 2;
         StopRequests::EndBySignal();
         return 3;
     },
     SIGTERM},
    {"the first of two signals counts",
     [] {
         StopRequests::Arm({});
         std::raise(SIGHUP);
         std::raise(SIGINT);
         StopRequests::EndBySignal();
         return 3;
     },
     SIGHUP},
    {"disarmed: as without a handler",
     [] {
         StopRequests::Arm({});
         StopRequests::Disarm();
         std::raise(SIGINT);
         return 3;
     },
     SIGINT},
    {"started ignored: stays ignored",
     [] {
         std::signal(SIGHUP, SIG_IGN);
         StopRequests::Arm({});
         std::raise(SIGHUP);
         return StopRequests::Signal() == 0 && !StopRequests::Requested() ? 0 : 2;
     },
     0},
    {"no signal: no end by one",
     [] {
         StopRequests::Arm({});
         StopRequests::EndBySignal();
         return StopRequests::Requested() ? 2 : 0;
     },
     0},
};

TEST(StopRequestsTest, ASignalIsNotedWhileArmedAndEndsTheProgramByItselfOtherwise)
{
    for (const SignalCase& c : Cases) {
        SCOPED_TRACE(c.Label);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            ::_exit(c.Child());
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (c.EndedBy != 0) {
            ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
            EXPECT_EQ(WTERMSIG(status), c.EndedBy) << strsignal(WTERMSIG(status));
        } else {
            ASSERT_TRUE(WIFEXITED(status)) << strsignal(WTERMSIG(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
    }
}

} // namespace
} // namespace corvane
