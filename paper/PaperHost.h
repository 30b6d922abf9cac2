#pragma once

#include <string>

#include "host/client/Registrations.h"
#include "host/data/DataCenter.h"
#include "paper/Config.h"
#include "paper/HostThread.h"

namespace paper {

// A whole host without a broker, running the gateway from construction to destruction. One in a process at a time.
class PaperHost {
public:
    // Throws when the state cannot be read or the address is in use.
    explicit PaperHost(const Config& config);
    ~PaperHost();

    // "<ip>:<port>" as bound.
    std::string listenAddress() const;

private:
    const boost::shared_ptr<qzservice::CDataCenter> m_data;
    HostThread m_thread;
    KD::Registrations m_services;
};

}  // namespace paper
