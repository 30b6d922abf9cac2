#pragma once

// The records that the interface's operations take and give.

#include <string>
#include <tuple>

#include "host/data/Market.h"
#include "host/data/Records.h"
#include "host/utils/Fields.h"

namespace qzservice {

// An order as a client asks for it. The meaning of orderOption and of the pass-through fields is up to the host.
struct CTradeParam {
    // An account group or one account.
    std::string accountName;
    int orderOption = 0;
    std::string market;
    std::string instrumentCode;
    EOperationType operationType = kBuyToOpen;
    // 0 keeps the request's own price.
    int orderType = 0;
    EPriceType priceType{};
    // A ratio of the price, or a number of ticks.
    double priceOffset = kUnsetDouble;
    int priceOffsetInTicks = 0;
    double price = kUnsetDouble;
    int volume = 0;
    int passThrough1 = 0;
    long long passThrough2 = 0;
    long long passThrough3 = 0;
    long long passThrough4 = 0;
    // The largest volume of one order: a ratio of `volume`, or a count.
    double volumeLimit = kUnsetDouble;
    int volumeLimitAbsolute = 0;
    int passThrough5 = 0;
    // The half-width of the admissible prices: a ratio of the price, or an amount.
    double priceBand = kUnsetDouble;
    int priceBandAbsolute = 0;
    int passThrough6 = 0;
    // From 10000 on a clock time HHMMSS of today, below that minutes from now.
    int validUntil = 0;
    int passThrough7 = 0;
    std::string interfaceIdRef;
    int hedgeFlag = kHedgeSpeculation;

    // The one list of the fields, for reading a record and for writing a const one.
    template <class Self>
    static auto fields(Self& self) {
        using utils::Field;
        return std::tuple{
            Field{"accountName", self.accountName},
            Field{"orderOption", self.orderOption},
            Field{"market", self.market},
            Field{"instrumentCode", self.instrumentCode},
            Field{"operationType", self.operationType},
            Field{"orderType", self.orderType},
            Field{"priceType", self.priceType},
            Field{"priceOffset", self.priceOffset},
            Field{"priceOffsetInTicks", self.priceOffsetInTicks},
            Field{"price", self.price},
            Field{"volume", self.volume},
            Field{"passThrough1", self.passThrough1},
            Field{"passThrough2", self.passThrough2},
            Field{"passThrough3", self.passThrough3},
            Field{"passThrough4", self.passThrough4},
            Field{"volumeLimit", self.volumeLimit},
            Field{"volumeLimitAbsolute", self.volumeLimitAbsolute},
            Field{"passThrough5", self.passThrough5},
            Field{"priceBand", self.priceBand},
            Field{"priceBandAbsolute", self.priceBandAbsolute},
            Field{"passThrough6", self.passThrough6},
            Field{"validUntil", self.validUntil},
            Field{"passThrough7", self.passThrough7},
            Field{"interfaceIdRef", self.interfaceIdRef},
            Field{"hedgeFlag", self.hedgeFlag},
        };
    }

    void appendElements(bson::BSONObjBuilder& out) const {
        std::apply([&](const auto&... field) { writeFields(out, field...); }, fields(*this));
    }
};

struct CHoldingParam {
    static constexpr int kLongOnly = 1;
    static constexpr int kShortOnly = 2;

    std::string accountName;
    std::string market;
    // Empty for every instrument.
    std::string instrumentCode;
    // Any other value than the two above counts both sides.
    int direction = 0;
};

struct CLoginParam {
    std::string brokerId;
    std::string userId;
};

struct CLoginResponse {
    std::string tradingDay;
    std::string loginTime;
    std::string brokerId;
    std::string userId;
    std::string systemName;
    int frontId = 0;
    int sessionId = 0;
    std::string maxOrderRef;
    std::string shfeTime;
    std::string dceTime;
    std::string czceTime;
    std::string ffexTime;
    std::string connectionTag;

    void appendElements(bson::BSONObjBuilder& out) const {
        using utils::Field;
        writeFields(out, Field{"tradingDay", tradingDay}, Field{"loginTime", loginTime}, Field{"brokerId", brokerId},
                    Field{"userId", userId}, Field{"systemName", systemName}, Field{"frontId", frontId},
                    Field{"sessionId", sessionId}, Field{"maxOrderRef", maxOrderRef}, Field{"shfeTime", shfeTime},
                    Field{"dceTime", dceTime}, Field{"czceTime", czceTime}, Field{"ffexTime", ffexTime},
                    Field{"connectionTag", connectionTag});
    }
};

}  // namespace qzservice
