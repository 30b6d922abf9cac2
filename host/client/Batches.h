#pragma once

// The parameter records of the trade client and the order client.

#include <QVector>
#include <map>
#include <string>
#include <vector>

#include <boost/function.hpp>

#include "host/data/Orders.h"
#include "host/utils/QZError.h"

namespace KD {

// The `commandType` of a command batch and the `taskType` of a task batch.
enum EBatchType : int { kStockModelBatch = 1, kFuturesBatch = 2, kPortfolioRemovalBatch = 4 };

struct CSplitEntrustParameter {
    int priceType = 0;
    int operationType = 0;
    int orderOption = 0;
    int orderType = 0;
    long long totalVolume = 0;
    double price = qzservice::kUnsetDouble;
    std::string market;
    std::string instrumentCode;
    // Set by the trade client when it cannot split.
    utils::QZError error;
    // Parallel lists.
    std::vector<double> weights;
    std::vector<qzservice::AccountPtr> accounts;
};

struct CPlaceCommandBaseParameter {
    virtual ~CPlaceCommandBaseParameter() = default;

    int commandType = 0;
    int commandSubType = 0;
    int operationCategory = 0;
};

struct CPlaceCommandParameter : CPlaceCommandBaseParameter {
    std::vector<qzservice::CCodeOrderParam> orders;
    // Account key -> weight.
    std::map<std::string, double> accountWeights;
    // May be empty.
    boost::function<void(const utils::QZError& outcome, int commandId)> completionCallback;
    std::string remark;
};

struct CPlaceTasksParameter {
    int taskType = 0;
    int taskSubType = 0;
    std::vector<qzservice::CCodeOrderParam> orders;
    int taskOption = 0;
    bool taskFlag = false;
    std::string remark;
    boost::function<void(const QVector<qzservice::TaskPtr>& created)> completionCallback;
    bool extraFlag = false;
};

}  // namespace KD
