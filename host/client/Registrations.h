#pragma once

#include <utility>
#include <vector>

namespace KD {

// Creates a host's services, registers each as its singleton, and releases them again, the last one first.
class Registrations {
public:
    Registrations() = default;
    Registrations(const Registrations&) = delete;
    Registrations& operator=(const Registrations&) = delete;

    ~Registrations() {
        for (; !m_releases.empty(); m_releases.pop_back()) {
            m_releases.back()();
        }
    }

    // The service's slot must be free.
    template <class Service, class... Arguments>
    Service& add(Arguments&&... arguments) {
        m_releases.push_back(&Service::release);
        auto* service = new Service(std::forward<Arguments>(arguments)...);
        Service::initInstance(service);
        return *service;
    }

private:
    std::vector<void (*)()> m_releases;
};

}  // namespace KD
