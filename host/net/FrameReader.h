#pragma once

#include <optional>
#include <stdexcept>
#include <vector>

#include <boost/asio/buffer.hpp>

#include "host/utils/Bson.h"

namespace net {

// The peer broke the protocol; its connection cannot go on.
struct ProtocolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Cuts a byte stream into validated BSON documents. For one thread at a time.
class FrameReader {
public:
    static constexpr std::size_t kMaxFrameBytes = 1 << 20;

    // Room for the next read, never empty. It grows with the bytes that arrive, not with the size a frame claims.
    boost::asio::mutable_buffer prepare();
    void commit(std::size_t count) { m_end += count; }

    // The next whole document, as a view that lasts until prepare(). Throws ProtocolError.
    std::optional<bson::BSONObj> next();

    bool isInsideFrame() const { return m_begin != m_end; }

private:
    std::vector<char> m_buffer;
    // The bytes not yet handed out.
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
};

}  // namespace net
