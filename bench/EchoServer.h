#pragma once

#include <string>
#include <thread>

#include <boost/asio/io_service.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace bench {

// The yardstick: sends every byte back, on four threads like the gateway, and does nothing else.
class EchoServer {
public:
    EchoServer();
    ~EchoServer();

    std::string listenAddress() const;

private:
    void accept();

    boost::asio::io_service m_loop;
    boost::asio::ip::tcp::acceptor m_acceptor;
    std::thread m_threads[4];
};

}  // namespace bench
