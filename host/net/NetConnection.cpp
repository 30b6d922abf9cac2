#include "host/net/NetConnection.h"

#include <utility>

namespace net {

NetConnection::NetConnection(std::string peerAddress, std::string localAddress)
    : m_peerAddress(std::move(peerAddress)), m_localAddress(std::move(localAddress)) {}

bool NetConnection::isOpen() const {
    const std::lock_guard lock(m_mutex);
    return m_open;
}

void NetConnection::send(std::string_view message) {
    const std::lock_guard lock(m_mutex);
    if (!m_open) {
        return;
    }
    m_unsentBytes += message.size();
    if (m_unsentBytes > kMaxUnsentBytes) {
        m_open = false;
        m_overflowed = true;
        std::string().swap(m_queue);
    } else {
        m_queue.append(message);
    }
    // A transport that waits for a full socket to drain must still hear that it may stop.
    if (m_wake && (!m_collectionDue || m_overflowed)) {
        m_wake();
        m_collectionDue = true;
    }
}

void NetConnection::attach(std::function<void()> wake) {
    const std::lock_guard lock(m_mutex);
    m_wake = std::move(wake);
}

void NetConnection::hold() {
    const std::lock_guard lock(m_mutex);
    m_collectionDue = true;
}

void NetConnection::collect(std::string& bytes) {
    const std::lock_guard lock(m_mutex);
    bytes.swap(m_queue);
}

void NetConnection::markSent(std::size_t count) {
    const std::lock_guard lock(m_mutex);
    m_unsentBytes -= count;
}

bool NetConnection::settle() {
    const std::lock_guard lock(m_mutex);
    m_collectionDue = !m_queue.empty();
    return !m_collectionDue;
}

std::size_t NetConnection::unsentBytes() const {
    const std::lock_guard lock(m_mutex);
    return m_unsentBytes;
}

bool NetConnection::hasOverflowed() const {
    const std::lock_guard lock(m_mutex);
    return m_overflowed;
}

std::string NetConnection::close() {
    const std::lock_guard lock(m_mutex);
    m_open = false;
    m_wake = nullptr;
    std::string rest;
    rest.swap(m_queue);
    return rest;
}

}  // namespace net
