#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include <boost/asio/steady_timer.hpp>

#include "host/net/RPCRequestProcessor.h"
#include "host/net/Session.h"

namespace net {

// A TCP server for the RPC protocol, on an event loop that any number of threads may run.
//
// The requests of one connection run in the order sent; different connections run in parallel. The end of a connection
// is reported exactly once, on a thread of the loop, after its last request has returned.
class RPCServer : public RPCRequestProcessor {
public:
    // Binds and listens; throws if it cannot. Port 0 picks a free port.
    RPCServer(boost::asio::io_service& ioService, const std::string& ip, unsigned short port,
              RPCFunctionMap entryFunctions);

    // Frees the port and closes every connection without reporting it. The loop must still exist, and must have stopped
    // for good.
    ~RPCServer();

    // Starts accepting clients and returns the port. With `noDelay` their sockets send small messages at once.
    int start(bool noDelay);

    // "<ip>:<port>" as bound.
    const std::string& listenAddress() const { return m_listenAddress; }

    // Sends a whole message to every connection. From any thread.
    void broadcast(const bson::BSONObj& message) const;

private:
    void accept();
    void acceptAfterPause(const boost::system::error_code& error);
    void serve(Session::Socket socket);

    boost::asio::io_service& m_ioService;
    boost::asio::ip::tcp::acceptor m_acceptor;
    boost::asio::steady_timer m_acceptPause;
    const std::string m_listenAddress;
    bool m_noDelay = false;

    mutable std::mutex m_mutex;
    // Guarded by m_mutex.
    std::set<std::shared_ptr<Session>> m_sessions;
};

}  // namespace net
