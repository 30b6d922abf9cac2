#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include <boost/shared_ptr.hpp>

namespace net {

// One client: its addresses and the queue of what it has yet to be sent. The socket belongs to the transport, so a
// connection may outlive the server and the event loop. Any thread may use it.
class NetConnection {
public:
    // A client that lets more than this pile up is cut off.
    static constexpr std::size_t kMaxUnsentBytes = 64 << 20;

    NetConnection(std::string peerAddress, std::string localAddress);

    const std::string& peerAddress() const { return m_peerAddress; }
    const std::string& localAddress() const { return m_localAddress; }
    // Names the connection to its client and to the host.
    std::string tag() const { return m_peerAddress + "_" + m_localAddress; }

    // Turns false before the end of the connection is reported, and stays so.
    bool isOpen() const;

    // Queues one whole message. Never waits for the network; does nothing once the connection is closed.
    void send(std::string_view message);

    // The rest is for the transport.

    // `wake` asks the transport to collect the queue. It is called with the connection locked and must only schedule.
    void attach(std::function<void()> wake);
    // Promises to collect soon, which saves the wake-ups until settle() returns true.
    void hold();
    // Swaps the queue with the empty `bytes`. They still count as unsent until markSent().
    void collect(std::string& bytes);
    void markSent(std::size_t count);
    // True when the queue is empty; the next message then wakes the transport again.
    bool settle();
    std::size_t unsentBytes() const;
    // True once send() has had to give the queue up. The transport must then close the socket.
    bool hasOverflowed() const;
    // Refuses further messages and gives up those not yet collected. `wake` is never called again.
    std::string close();

private:
    const std::string m_peerAddress;
    const std::string m_localAddress;

    // Guards everything below.
    mutable std::mutex m_mutex;
    std::function<void()> m_wake;
    std::string m_queue;
    std::size_t m_unsentBytes = 0;
    bool m_collectionDue = false;
    bool m_open = true;
    bool m_overflowed = false;
};

using ConnectionPtr = boost::shared_ptr<NetConnection>;

}  // namespace net
