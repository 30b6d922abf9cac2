#pragma once

#include <string>

#include "host/data/Market.h"
#include "host/utils/Singleton.h"

namespace KD {

// The host's instruments. Any thread may call it.
class CExchangeClient : public utils::CManualSingletonT<CExchangeClient> {
public:
    virtual ~CExchangeClient() = default;

    // By instrument key or bare code; empty when it names no instrument.
    virtual boost::shared_ptr<qzservice::CInstrumentDetail> getInstrument(const std::string& code) const = 0;
    virtual std::string getMaxTradingDay() const = 0;
};

}  // namespace KD
