// The process's one copy of Asio's compiled parts. The module runs the event loop that this library's sockets use, and
// the two must share Asio's per-thread state, which private header-only copies would not.
#include <boost/asio/impl/src.hpp>
