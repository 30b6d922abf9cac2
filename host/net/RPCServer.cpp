#include "host/net/RPCServer.h"

#include <chrono>
#include <utility>

#include "host/utils/Log.h"

namespace net {
namespace {

using boost::asio::ip::tcp;

// Long enough not to spin while the process is out of descriptors.
constexpr std::chrono::milliseconds kAcceptPause{100};

tcp::acceptor listenOn(boost::asio::io_service& ioService, const std::string& ip, unsigned short port) {
    try {
        return {ioService, tcp::endpoint(boost::asio::ip::make_address(ip), port)};
    } catch (const boost::system::system_error& failure) {
        throw boost::system::system_error(failure.code(), utils::format("cannot listen on %1%:%2%", ip, port));
    }
}

}  // namespace

RPCServer::RPCServer(boost::asio::io_service& ioService, const std::string& ip, unsigned short port,
                     RPCFunctionMap entryFunctions)
    : RPCRequestProcessor(std::move(entryFunctions)),
      m_ioService(ioService),
      m_acceptor(listenOn(ioService, ip, port)),
      m_acceptPause(ioService),
      m_listenAddress(toText(m_acceptor.local_endpoint())) {}

RPCServer::~RPCServer() {
    for (const auto& session : m_sessions) {
        session->abandon();
    }
}

int RPCServer::start(bool noDelay) {
    const int port = m_acceptor.local_endpoint().port();
    m_noDelay = noDelay;
    accept();
    return port;
}

void RPCServer::broadcast(const bson::BSONObj& message) const {
    const std::lock_guard lock(m_mutex);
    for (const auto& session : m_sessions) {
        session->connection()->send(utils::bytesOf(message));
    }
}

void RPCServer::accept() {
    m_acceptor.async_accept(boost::asio::make_strand(m_ioService),
                            [this](const boost::system::error_code& error, Session::Socket socket) {
                                if (error) {
                                    acceptAfterPause(error);
                                } else {
                                    accept();
                                    serve(std::move(socket));
                                }
                            });
}

void RPCServer::acceptAfterPause(const boost::system::error_code& error) {
    LOG_AT_LEVEL(utils::kLogWarn, "cannot accept a client: %1%", error.message());
    m_acceptPause.expires_after(kAcceptPause);
    m_acceptPause.async_wait([this](const boost::system::error_code&) { accept(); });
}

void RPCServer::serve(Session::Socket socket) {
    std::shared_ptr<Session> session;
    try {
        socket.set_option(tcp::no_delay(m_noDelay));
        session = std::make_shared<Session>(std::move(socket), *this, [this](const auto& closed) {
            const std::lock_guard lock(m_mutex);
            m_sessions.erase(closed);
        });
    } catch (const boost::system::system_error& failure) {
        LOG_AT_LEVEL(utils::kLogDebug, "a client left before it was served: %1%", failure.what());
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_sessions.insert(session);
    }
    session->start();
}

}  // namespace net
