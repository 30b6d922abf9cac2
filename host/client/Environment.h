#pragma once

// The host's configuration, clock and message window. Any thread may use them; a getter gives null while the host has
// registered none.

#include <string>
#include <utility>

#include "host/utils/Singleton.h"

namespace KD {

struct CConfig : utils::CManualSingletonT<CConfig> {
    explicit CConfig(std::string address) : listenAddress(std::move(address)) {}

    // "<ip>:<port>", or empty for the gateway's default.
    std::string listenAddress;
};

class CTimeService : public utils::CManualSingletonT<CTimeService> {
public:
    virtual ~CTimeService() = default;
    // Seconds since the Unix epoch.
    virtual long long currentTime() const = 0;
};

class CMsgService : public utils::CManualSingletonT<CMsgService> {
public:
    virtual ~CMsgService() = default;
    virtual void showMsg(int messageType, int level, bool showInList, bool showPopup, const std::string& text,
                         const std::string& extraText, bool isError) = 0;
};

inline CConfig* getConfig() {
    return CConfig::instance();
}

inline CTimeService* getTimeService() {
    return CTimeService::instance();
}

inline CMsgService* getMsgService() {
    return CMsgService::instance();
}

}  // namespace KD
