#pragma once
// SDL's X11 video wakes itself, whenever an event comes in while it waits,
// with a message to its window sent over a second connection. A window closed
// right after may be gone before the server reads that message; the message
// then fails, and Xlib's default answer to the failure ends the program. A
// message to a window that no longer exists reaches nobody, so that failure
// alone is passed over; every other X error goes where it went before.

namespace corvane {

class GoneWindowMessages {
public:
    GoneWindowMessages() = default;
    ~GoneWindowMessages() { Release(); }
    GoneWindowMessages(const GoneWindowMessages&) = delete;
    GoneWindowMessages& operator=(const GoneWindowMessages&) = delete;

    // Before SDL's video starts: SDL passes the errors it does not handle
    // on to the handler it found, and puts that one back as it closes its
    // connections, which is when such a failure is reported.
    void Hold();
    // After SDL's video has ended: the handler Hold replaced is back.
    void Release();

private:
    bool held_ = false;
};

} // namespace corvane
