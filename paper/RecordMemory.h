#pragma once

#include <memory_resource>
#include <utility>

#include <boost/make_shared.hpp>

namespace paper {

// Memory for the records that pile up over a day. Taken page by page from the heap, it costs more in page faults than
// all the rest of an order, so each thread cuts its records from huge pages that are mapped in advance. A page is given
// back when its last record goes. Any thread may use it.
std::pmr::memory_resource& recordMemory();

template <class T, class... Arguments>
boost::shared_ptr<T> makeRecord(Arguments&&... arguments) {
    return boost::allocate_shared<T>(std::pmr::polymorphic_allocator<T>(&recordMemory()),
                                     std::forward<Arguments>(arguments)...);
}

}  // namespace paper
