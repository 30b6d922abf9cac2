#pragma once

#include <stdexcept>
#include <string>

#include <boost/core/demangle.hpp>

namespace utils {

// A host service that the caller cannot do without. Throws if the host has none.
template <class Service>
Service& required(Service* service) {
    if (!service) {
        throw std::runtime_error("the host provides no " + boost::core::demangle(typeid(Service).name()));
    }
    return *service;
}

}  // namespace utils
