#pragma once

#include <string>

#include "host/utils/Bson.h"
#include "host/utils/Singleton.h"

namespace persist {

// Documents that outlive the process. Any thread may call it. The unnamed argument is an option of the host's own.
class CPersistService : public utils::CManualSingletonT<CPersistService> {
public:
    virtual ~CPersistService() = default;

    // The empty document for a key never written.
    virtual bson::BSONObj readData(const std::string& section, const std::string& key) const = 0;
    // False when the document could not be made to last.
    virtual bool writeData(const std::string& section, const std::string& key, const bson::BSONObj& document, bool) = 0;
};

}  // namespace persist
