#include "host/net/FrameReader.h"

#include <algorithm>

namespace net {
namespace {

// An idle connection costs the first size. One that fills its buffer gets more, and keeps up to the second.
constexpr std::size_t kInitialBytes = 4 << 10;
constexpr std::size_t kKeptBytes = 64 << 10;

}  // namespace

boost::asio::mutable_buffer FrameReader::prepare() {
    const bool wasFilled = m_end == m_buffer.size();
    if (m_begin > 0) {
        std::copy(m_buffer.data() + m_begin, m_buffer.data() + m_end, m_buffer.data());
        m_end -= m_begin;
        m_begin = 0;
    }
    if (m_end == m_buffer.size() || (wasFilled && m_buffer.size() < kKeptBytes)) {
        m_buffer.resize(std::max(kInitialBytes, 2 * m_buffer.size()));
    } else if (m_end == 0 && m_buffer.size() > kKeptBytes) {
        m_buffer = std::vector<char>(kKeptBytes);
    }
    return boost::asio::buffer(m_buffer) + m_end;
}

std::optional<bson::BSONObj> FrameReader::next() {
    const char* const frame = m_buffer.data() + m_begin;
    const std::size_t available = m_end - m_begin;
    if (available < sizeof(std::uint32_t)) {
        return std::nullopt;
    }
    const std::size_t size = mongo::ConstDataView(frame).readLE<std::uint32_t>();
    if (size > kMaxFrameBytes) {
        throw ProtocolError("a request is over 1 MiB");
    }
    if (available < size) {
        return std::nullopt;
    }
    if (!utils::isValidBson({frame, size})) {
        throw ProtocolError("a request is not valid BSON");
    }
    m_begin += size;
    return bson::BSONObj(frame);
}

}  // namespace net
