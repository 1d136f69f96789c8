#pragma once

namespace murvex::test {

// A port on 127.0.0.1 that is held but not listened on: connecting to it is refused at
// once. Released when the object goes.
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

}  // namespace murvex::test
