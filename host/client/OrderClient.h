#pragma once

#include "host/client/Batches.h"
#include "host/utils/Singleton.h"

namespace KD {

// Takes batches whose sender does not wait for the outcome. Any thread may call it.
class COrderClient : public utils::CManualSingletonT<COrderClient> {
public:
    virtual ~COrderClient() = default;
    virtual void orderCommands(boost::shared_ptr<CPlaceCommandParameter> batch) = 0;
};

}  // namespace KD
