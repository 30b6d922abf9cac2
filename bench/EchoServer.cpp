/*
 * Accepts loopback connections and writes back whatever each one sends. The constructor queues the
 * first accept and then starts the threads that run the loop; each accept queues the next, and
 * each peer alternates between one read and one write until an error ends its chain.
 */
#include "bench/EchoServer.h"

#include <memory>

#include <boost/asio/write.hpp>

#include "host/net/Session.h"

namespace bench {
namespace {

using boost::asio::ip::tcp;

// Owned by the pending read's handler, so it is freed once a failed read queues no other.
struct Peer {
    tcp::socket socket;
    char bytes[64 << 10];
};

void echo(const std::shared_ptr<Peer>& peer) {
    peer->socket.async_read_some(
        boost::asio::buffer(peer->bytes), [peer](boost::system::error_code error, std::size_t count) {
            if (!error) {
                // Blocks until all bytes are written, so the next read cannot overwrite the buffer
                // while it is being sent.
                boost::asio::write(peer->socket, boost::asio::buffer(peer->bytes, count), error);
                echo(peer);
            }
        });
}

}  // namespace

// Port 0 lets the system choose a free port, which listenAddress() then reports.
EchoServer::EchoServer() : m_acceptor(m_loop, {boost::asio::ip::address_v4::loopback(), 0}) {
    // Must come before the threads start, because run() returns at once when the loop has no work.
    accept();
    for (std::thread& thread : m_threads) {
        thread = std::thread([this] { m_loop.run(); });
    }
}

EchoServer::~EchoServer() {
    // Without the stop, the pending accept would keep run() busy and the joins would wait forever.
    m_loop.stop();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

std::string EchoServer::listenAddress() const {
    return net::toText(m_acceptor.local_endpoint());
}

void EchoServer::accept() {
    m_acceptor.async_accept([this](const boost::system::error_code& error, tcp::socket socket) {
        if (!error) {
            socket.set_option(tcp::no_delay(true));
            echo(std::make_shared<Peer>(Peer{std::move(socket), {}}));
            accept();
        }
    });
}

}  // namespace bench
