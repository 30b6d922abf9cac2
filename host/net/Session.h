#pragma once

#include <functional>
#include <memory>
#include <string>

#include <boost/asio/io_service.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>

#include "host/net/FrameReader.h"
#include "host/net/RPCRequestProcessor.h"

namespace net {

std::string toText(const boost::asio::ip::tcp::endpoint& endpoint);

// The transport of one connection: runs its requests in order, on the thread that read them, and writes what is queued
// for it. Everything private runs on the socket's strand.
class Session : public std::enable_shared_from_this<Session> {
public:
    using Strand = boost::asio::strand<boost::asio::io_service::executor_type>;
    using Socket = boost::asio::basic_stream_socket<boost::asio::ip::tcp, Strand>;
    using OnClosed = std::function<void(const std::shared_ptr<Session>&)>;

    // The owner holds the session until `onClosed`. Throws if the peer is already gone.
    Session(Socket socket, const RPCRequestProcessor& processor, OnClosed onClosed);

    const ConnectionPtr& connection() const { return m_connection; }

    void start();

    // Closes without reporting, for an event loop that has stopped for good.
    void abandon();

private:
    // `step` as a completion handler that keeps the session alive, and closes it if the step throws.
    template <class... Arguments>
    auto handler(void (Session::*step)(Arguments...));

    void begin();
    void read();
    void onRead(const boost::system::error_code& error, std::size_t count);
    void serve();
    void onWritable(const boost::system::error_code& error);
    void flush();
    boost::system::error_code writeCollected();
    void stopServing();
    void close();
    void closeBecause(const std::string& reason);

    Socket m_socket;
    const RPCRequestProcessor& m_processor;
    const OnClosed m_onClosed;
    const ConnectionPtr m_connection;

    FrameReader m_reader;
    // Collected from the connection; the first m_written bytes have left.
    std::string m_collected;
    std::size_t m_written = 0;
    bool m_awaitingWritable = false;
    // False once the end is reported. The socket stays open after that only to deliver what was queued.
    bool m_serving = true;
};

}  // namespace net
