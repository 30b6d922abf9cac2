#pragma once

// Instruments and their prices.

#include <string>
#include <vector>

#include "host/data/Data.h"

inline bool isStockMarket(const std::string& market) {
    return market == "SH" || market == "SZ";
}

namespace utils {

// The instrument key.
inline std::string ybStockKey(const std::string& market, const std::string& instrumentCode) {
    return market + "." + instrumentCode;
}

}  // namespace utils

namespace qzservice {

// Both enumerations may hold any int; these are the values that have a name here.
enum EOperationType : int {
    kBuyToOpen = 0,
    kSellToOpen = 1,
    kBuyToClose = 2,
    kSellToClose = 3,
    kBuyStock = 18,
    kSellStock = 19,
};

enum EPriceType : int { kLatestPrice = 5, kFixedPrice = 11, kMarketPrice = 12 };

inline bool isMarketPrice(EPriceType priceType) {
    return priceType == kMarketPrice;
}

// The identity of an instrument.
struct CStockInfo {
    std::string market;
    std::string extraText1;
    std::string instrumentCode;
    std::string extraText2;
};

struct CInstrumentDetail {
    std::string market;
    std::string extraText1;
    std::string extraText2;
    std::string instrumentCode;
    double tick = 0;
};

// A snapshot of one instrument's market.
struct CPriceData {
    std::string market;
    std::string instrumentCode;
    double quotePrice = kUnsetDouble;
    double referencePrice = kUnsetDouble;
    // Best level first.
    std::vector<double> bidPrices;
    std::vector<int> bidVolumes;
    std::vector<double> askPrices;
    std::vector<int> askVolumes;
};

// The question of a tick lookup. What the fields after the first two mean is up to the host.
struct TickParameter {
    std::string market;
    std::string instrumentCode;
    int intParam1 = -1;
    int intParam2 = 0;
    bool boolParam = false;
    double doubleParam = kUnsetDouble;
    DataPtr sharedParam;
    int charParam = '1';
};

// The instrument's smallest price step; 0 for an unknown instrument.
double getValueTickByOpt(TickParameter& parameter);

}  // namespace qzservice
