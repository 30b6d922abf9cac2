#include "host/net/Session.h"

#include <chrono>
#include <utility>

#include <boost/asio/post.hpp>
#include <boost/make_shared.hpp>

#include "host/utils/Log.h"

namespace net {
namespace {

// The requests of one read run in one turn and their answers leave in one write. A turn that takes longer or queues
// more than this ends early, so that the client can read, other clients are served and a shutdown is noticed.
constexpr std::chrono::milliseconds kTurn{1};
constexpr std::size_t kTurnBytes = 128 << 10;
// A write buffer that a burst made larger than this is given back.
constexpr std::size_t kKeptBytes = 256 << 10;

}  // namespace

std::string toText(const boost::asio::ip::tcp::endpoint& endpoint) {
    return endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
}

Session::Session(Socket socket, const RPCRequestProcessor& processor, OnClosed onClosed)
    : m_socket(std::move(socket)),
      m_processor(processor),
      m_onClosed(std::move(onClosed)),
      m_connection(
          boost::make_shared<NetConnection>(toText(m_socket.remote_endpoint()), toText(m_socket.local_endpoint()))) {
    m_socket.non_blocking(true);
}

template <class... Arguments>
auto Session::handler(void (Session::*step)(Arguments...)) {
    return [self = shared_from_this(), step](Arguments... arguments) {
        if (!self->m_socket.is_open()) {
            return;
        }
        try {
            ((*self).*step)(arguments...);
        } catch (const std::exception& failure) {
            self->closeBecause(failure.what());
        } catch (...) {
            self->closeBecause("unknown exception");
        }
    };
}

void Session::start() {
    boost::asio::post(m_socket.get_executor(), handler(&Session::begin));
}

void Session::abandon() {
    m_collected += m_connection->close();
    writeCollected();
    boost::system::error_code ignored;
    m_socket.close(ignored);
}

void Session::begin() {
    m_connection->attach(
        [this, strand = m_socket.get_executor()] { boost::asio::post(strand, handler(&Session::flush)); });
    m_processor.reportConnected(m_connection);
    read();
    flush();
}

void Session::read() {
    m_socket.async_read_some(m_reader.prepare(), handler(&Session::onRead));
}

void Session::onRead(const boost::system::error_code& error, std::size_t count) {
    if (error == boost::asio::error::eof) {
        if (m_reader.isInsideFrame()) {
            LOG_AT_LEVEL(utils::kLogWarn, "%1% hung up in the middle of a request", m_connection->peerAddress());
        }
        stopServing();
        flush();
        return;
    }
    if (error) {
        close();
        return;
    }

    m_reader.commit(count);
    serve();
}

// Runs the requests that have been read, and then reads on.
void Session::serve() {
    const auto endOfTurn = std::chrono::steady_clock::now() + kTurn;
    m_connection->hold();
    while (const auto request = m_reader.next()) {
        m_processor.process(*request, m_connection);
        if (m_connection->unsentBytes() > kTurnBytes || std::chrono::steady_clock::now() > endOfTurn) {
            flush();
            boost::asio::post(m_socket.get_executor(), handler(&Session::serve));
            return;
        }
    }
    flush();
    if (m_serving) {
        read();
    }
}

void Session::onWritable(const boost::system::error_code& error) {
    m_awaitingWritable = false;
    if (error) {
        close();
    } else {
        flush();
    }
}

// Writes, and makes sure that whatever is left, or comes later, is written too.
void Session::flush() {
    if (m_connection->hasOverflowed()) {
        closeBecause("more than 64 MiB wait unsent");
        return;
    }
    if (m_awaitingWritable) {
        return;
    }
    if (m_collected.empty()) {
        m_connection->collect(m_collected);
    }
    const auto error = writeCollected();
    if (error == boost::asio::error::would_block) {
        m_awaitingWritable = true;
        m_socket.async_wait(Socket::wait_write, handler(&Session::onWritable));
    } else if (error || !m_serving) {
        close();
    } else if (!m_connection->settle()) {
        boost::asio::post(m_socket.get_executor(), handler(&Session::flush));
    }
}

boost::system::error_code Session::writeCollected() {
    while (m_written < m_collected.size()) {
        boost::system::error_code error;
        const std::size_t count = m_socket.write_some(boost::asio::buffer(m_collected) + m_written, error);
        if (error) {
            return error;
        }
        m_written += count;
        m_connection->markSent(count);
    }
    m_written = 0;
    m_collected.clear();
    if (m_collected.capacity() > kKeptBytes) {
        m_collected.shrink_to_fit();
    }
    return {};
}

void Session::stopServing() {
    if (std::exchange(m_serving, false)) {
        m_collected += m_connection->close();
        m_processor.reportEnded(m_connection);
    }
}

void Session::close() {
    abandon();
    m_onClosed(shared_from_this());
    stopServing();
}

void Session::closeBecause(const std::string& reason) {
    LOG_AT_LEVEL(utils::kLogWarn, "closing the connection of %1%: %2%", m_connection->peerAddress(), reason);
    close();
}

}  // namespace net
