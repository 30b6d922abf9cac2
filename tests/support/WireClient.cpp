/*
 * Talks to the gateway in BSON messages over one blocking TCP socket. Outgoing requests are
 * numbered by a counter, and an answer is matched to its request by that number. Incoming bytes
 * collect in a buffer from which one reader cuts whole messages. Messages met while waiting for a
 * particular answer are parked in arrival order, and later calls look there before they touch the
 * socket.
 */
#include "tests/support/WireClient.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <unistd.h>

#include "host/utils/Endpoint.h"

namespace test {
namespace {

// Only a failing test waits this long.
constexpr timeval kPatience{60, 0};

[[noreturn]] void failWithErrno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

std::string requestBytes(long long seq, const std::string& function, const bson::BSONObj& param) {
    bson::BSONObjBuilder request;
    request.append("seq", seq).append("entry", "quinbarservice");
    request.append("body", BSON("function" << function << "param" << param));
    // done() leaves the object in the builder's own buffer, so the bytes are copied out before the
    // builder goes.
    return std::string(utils::bytesOf(request.done()));
}

bson::BSONObj ctpOrder(const std::string& user, int orderRef, double price) {
    const std::string number = std::to_string(orderRef);
    bson::BSONObjBuilder order;
    order.append("accountName", user).append("instrumentCode", "rb2705").append("priceType", 11);
    // User 1001 with order reference 5 gives "7&9999____1001&5"; the same 5 goes into OrderRef
    // below.
    order.append("price", price).append("volume", 1).append("interfaceIdRef", "7&9999____" + user + "&" + number);
    return BSON("order" << order.obj() << "request" << BSON("OrderRef" << number));
}

WireClient::WireClient(const std::string& address) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
    std::string ip;
    unsigned short port = 0;
    utils::getIpPort(address, ip, port);
    const sockaddr_in server{AF_INET, htons(port), {inet_addr(ip.c_str())}, {}};
    const int on = 1;
    // Sends small requests at once instead of holding them back to be merged.
    setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // When the time runs out, recv fails with an errno that readMessage turns into an exception,
    // so a silent server cannot hang the test.
    setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof kPatience);
    setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, &kPatience, sizeof kPatience);
    if (connect(m_socket, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
        // The destructor does not run for a constructor that throws.
        close();
        failWithErrno("connect");
    }
}

// Leaves -1 behind so that only the new object closes the socket. The offset m_taken must travel
// with the buffer it points into.
WireClient::WireClient(WireClient&& other) noexcept
    : m_socket(std::exchange(other.m_socket, -1)),
      m_lastSeq(other.m_lastSeq),
      m_received(std::move(other.m_received)),
      m_taken(other.m_taken),
      m_kept(std::move(other.m_kept)) {}

void WireClient::close() {
    if (m_socket >= 0) {
        ::close(std::exchange(m_socket, -1));
    }
}

void WireClient::stopSending() const {
    // Ends only the outgoing direction; answers can still be read.
    shutdown(m_socket, SHUT_WR);
}

std::string WireClient::localAddress() const {
    sockaddr_in local{};
    socklen_t size = sizeof local;
    getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &size);
    return "127.0.0.1:" + std::to_string(ntohs(local.sin_port));
}

void WireClient::sendBytes(std::string_view bytes) const {
    while (!bytes.empty()) {
        // May accept only part of the bytes, hence the loop. MSG_NOSIGNAL turns a broken
        // connection into an error rather than a signal that would kill the process.
        const ssize_t count = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count < 0) {
            failWithErrno("send");
        }
        bytes.remove_prefix(count);
    }
}

long long WireClient::send(const std::string& function, const bson::BSONObj& param) {
    sendBytes(requestBytes(++m_lastSeq, function, param));
    return m_lastSeq;
}

std::optional<bson::BSONObj> WireClient::receive() {
    if (m_kept.empty()) {
        return readMessage();
    }
    // Parked messages arrived before anything still unread, so they go first.
    const bson::BSONObj message = m_kept.front();
    m_kept.pop_front();
    return message;
}

bson::BSONObj WireClient::answerTo(long long seq) {
    const auto isAnswer = [&](const bson::BSONObj& message) {
        return message.hasField("seq") && message["seq"].Long() == seq;
    };
    // An earlier wait may have parked this answer: after requests 1 and 2, answerTo(2) can read
    // and keep answer 1.
    if (const auto kept = std::find_if(m_kept.begin(), m_kept.end(), isAnswer); kept != m_kept.end()) {
        const bson::BSONObj answer = *kept;
        m_kept.erase(kept);
        return answer;
    }
    while (const auto message = readMessage()) {
        if (isAnswer(*message)) {
            return *message;
        }
        m_kept.push_back(*message);
    }
    throw std::runtime_error("the server hung up");
}

bson::BSONObj WireClient::call(const std::string& function, const bson::BSONObj& param) {
    const bson::BSONObj answer = answerTo(send(function, param));
    if (answer["status"].Int() != 0) {
        throw std::runtime_error(function + " failed: " + answer.toString());
    }
    // The body is a view into the answer's memory, which ends with this call.
    return answer["body"].Obj().getOwned();
}

std::vector<bson::BSONObj> WireClient::drain() {
    // Waiting for this answer parks whatever arrives ahead of it.
    sync();
    std::vector<bson::BSONObj> messages(m_kept.begin(), m_kept.end());
    m_kept.clear();
    return messages;
}

std::optional<bson::BSONObj> WireClient::readMessage() {
    while (true) {
        const char* const next = m_received.data() + m_taken;
        const std::size_t available = m_received.size() - m_taken;
        // A BSON document opens with its total length, little-endian, counting those four bytes.
        // With two 60-byte messages and 100 bytes buffered, the first is returned, then 40 < 60
        // forces another read.
        if (available >= sizeof(int) && available >= mongo::ConstDataView(next).readLE<std::uint32_t>()) {
            const bson::BSONObj message = bson::BSONObj(next).getOwned();
            m_taken += message.objsize();
            return message;
        }
        // Discards consumed bytes only when more input is needed, which is why messages are
        // returned as owned copies.
        m_received.erase(0, std::exchange(m_taken, 0));
        char bytes[64 << 10];
        const ssize_t count = recv(m_socket, bytes, sizeof bytes, 0);
        if (count > 0) {
            m_received.append(bytes, count);
        } else if (count == 0 || errno == ECONNRESET) {
            return std::nullopt;
        } else if (errno != EINTR) {
            failWithErrno("recv");
        }
    }
}

}  // namespace test
