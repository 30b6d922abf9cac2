#pragma once

#include <cfloat>
#include <string>

#include <boost/shared_ptr.hpp>

namespace qzservice {

// What an order's fields hold while they are not set.
constexpr double kUnsetDouble = DBL_MAX;
constexpr int kUnsetInt = 0x7fffffff;

// Says what kind of record something is. A variant that is filed under another kind names that kind second.
struct StructDes {
    int typeId = -1;
    int filedUnderTypeId = -1;
};

inline int getRecordTypeId(const StructDes& description) {
    return description.filedUnderTypeId == -1 ? description.typeId : description.filedUnderTypeId;
}

// The base of the host's records. A published record never changes, so any thread may read it.
class IData {
public:
    virtual ~IData() = default;
    virtual StructDes getStructDes() const = 0;
    // The account key of a record that stands for an account; empty for any other.
    virtual std::string getKey() const { return {}; }

protected:
    IData() = default;
    IData(const IData&) = default;
    IData& operator=(const IData&) = default;
};

using DataPtr = boost::shared_ptr<IData>;

template <int TypeId>
struct Record : IData {
    static constexpr int kTypeId = TypeId;
    StructDes getStructDes() const override { return {TypeId, -1}; }
};

}  // namespace qzservice
