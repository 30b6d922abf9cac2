#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/utils/Bson.h"

namespace test {

// The bytes of a request to the gateway.
std::string requestBytes(long long seq, const std::string& function, const bson::BSONObj& param = {});

inline bson::BSONObj loginAs(const std::string& userId, const std::string& brokerId = "9999") {
    return BSON("brokerId" << brokerId << "userId" << userId);
}

// The argument of orderFromDll for one lot of rb2705, bought to open on account 9999/`user`.
bson::BSONObj ctpOrder(const std::string& user, int orderRef, double price);

// A blocking client on a real socket. Throws std::runtime_error where the server falls silent or hangs up unasked.
class WireClient {
public:
    explicit WireClient(const std::string& address);
    WireClient(WireClient&& other) noexcept;
    ~WireClient() { close(); }

    void close();
    void stopSending() const;
    std::string localAddress() const;

    void sendBytes(std::string_view bytes) const;
    // Gives the request's sequence id.
    long long send(const std::string& function, const bson::BSONObj& param = {});

    // The next message; empty once the server has closed the connection.
    std::optional<bson::BSONObj> receive();
    // The next answer to `seq`, whole. Other messages are kept for later.
    bson::BSONObj answerTo(long long seq);
    // The body of the answer, which must have the normal status.
    bson::BSONObj call(const std::string& function, const bson::BSONObj& param = {});

    // Returns once the server has run every request sent so far.
    void sync() { call("testConnection"); }
    // Every message that the server has queued for this client by now, and that has not been taken yet.
    std::vector<bson::BSONObj> drain();

private:
    std::optional<bson::BSONObj> readMessage();

    int m_socket;
    long long m_lastSeq = 0;
    std::string m_received;
    std::size_t m_taken = 0;
    std::deque<bson::BSONObj> m_kept;
};

}  // namespace test
