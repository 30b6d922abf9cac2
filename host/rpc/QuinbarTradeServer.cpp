#include "host/rpc/QuinbarTradeServer.h"

#include "host/net/RPCServer.h"
#include "host/rpc/Arguments.h"

namespace qzservice {
namespace {

using bson::BSONObj;
using net::ConnectionPtr;
using utils::Field;
using utils::QZError;
using Stub = rpc_QuinbarTrade_server;

const BSONObj kNoResult;

template <class... T>
BSONObj answer(const Field<T>&... fields) {
    bson::BSONObjBuilder out;
    writeFields(out, fields...);
    return out.obj();
}

// The answers that may come at once or later, in the same form.

BSONObj placementAnswer(const QZError& error, int commandId, const BSONObj& result) {
    return answer(Field{"error", error}, Field{"commandId", commandId}, Field{"result", result});
}

BSONObj resultAnswer(const QZError& error, const BSONObj& result) {
    return answer(Field{"error", error}, Field{"result", result});
}

BSONObj rawAnswer(bool ok, const BSONObj& result) {
    return answer(Field{"ok", ok}, Field{"result", result});
}

// One request on its way through a decoding handler.
struct Call {
    template <class... T>
    void read(const Field<T>&... fields) const {
        readArguments(param, fields...);
    }

    // Calls the operation with `arguments`, the sequence id and the connection; true if it is to be answered now.
    template <class Operation, class... Arguments>
    bool run(Operation operation, Arguments&... arguments) const {
        return (stub.*operation)(arguments..., seq, connection);
    }

    // The usual answer: the error record and the given out-parameters.
    template <class... T>
    BSONObj answerIf(bool now, const Field<T>&... fields) const {
        return now ? answer(Field{"error", error}, fields...) : BSONObj();
    }

    Stub& stub;
    const BSONObj& param;
    long long seq;
    const ConnectionPtr& connection;
    QZError error{};
};

// For the operations that pass the flag on. It reaches every client of the account as a text of one byte, and beyond
// ASCII that is not UTF-8: their BSON readers would reject every message that holds the order.
void checkHedgeFlag(const CTradeParam& order) {
    constexpr int kLastAsciiCode = 127;
    if (order.hedgeFlag < 0 || order.hedgeFlag > kLastAsciiCode) {
        throw badArgument("hedgeFlag");
    }
}

BSONObj trade(Call& call) {
    CTradeParam order;
    call.read(Field{"order", order});
    checkHedgeFlag(order);
    return call.answerIf(call.run(&Stub::trade, order, call.error));
}

BSONObj cancel(Call& call) {
    std::string taskNumber;
    call.read(Field{"taskNumber", taskNumber});
    return call.answerIf(call.run(&Stub::cancel, taskNumber, call.error));
}

BSONObj holding(Call& call) {
    CHoldingParam query;
    call.read(Field{"accountName", query.accountName}, Field{"market", query.market},
              Field{"instrumentCode", query.instrumentCode}, Field{"direction", query.direction});
    int total = 0;
    return call.answerIf(call.run(&Stub::holding, query, call.error, total), Field{"total", total});
}

BSONObj cash(Call& call) {
    int brokerType = 0;
    std::string accountName;
    call.read(Field{"brokerType", brokerType}, Field{"accountName", accountName});
    double funds = 0;
    return call.answerIf(call.run(&Stub::cash, brokerType, accountName, call.error, funds), Field{"funds", funds});
}

BSONObj placeCommands(Call& call) {
    CTradeParam order;
    call.read(Field{"order", order});
    int commandId = 0;
    const bool now = call.run(&Stub::placeCommands, order, call.error, commandId);
    return now ? placementAnswer(call.error, commandId, kNoResult) : BSONObj();
}

BSONObj cancleCommands(Call& call) {
    int commandId = 0;
    call.read(Field{"commandId", commandId});
    return call.answerIf(call.run(&Stub::cancleCommands, commandId, call.error));
}

BSONObj queryComands(Call& call) {
    int commandId = 0;
    call.read(Field{"commandId", commandId});
    boost::shared_ptr<COrderCommand> command;
    return call.answerIf(call.run(&Stub::queryComands, commandId, call.error, command), Field{"command", command});
}

template <class Record, auto operation>
BSONObj groupQuery(Call& call) {
    int brokerType = 0;
    std::string groupName;
    call.read(Field{"brokerType", brokerType}, Field{"groupName", groupName});
    Stub::Records<Record> records;
    return call.answerIf(call.run(operation, brokerType, groupName, call.error, records), Field{"records", records});
}

BSONObj ReqUserLogin(Call& call) {
    std::string tradingDay;
    return call.answerIf(call.run(&Stub::ReqUserLogin, call.error, tradingDay), Field{"tradingDay", tradingDay});
}

template <auto operation>
BSONObj subscriptionChange(Call& call) {
    std::vector<std::string> codes;
    call.read(Field{"codes", codes});
    std::vector<QZError> errors;
    return call.run(operation, codes, errors) ? answer(Field{"errors", errors}) : BSONObj();
}

BSONObj login(Call& call) {
    CLoginParam request;
    call.read(Field{"brokerId", request.brokerId}, Field{"userId", request.userId});
    CLoginResponse response;
    return call.answerIf(call.run(&Stub::login, request, response, call.error), Field{"response", response});
}

BSONObj requestRaw(Call& call) {
    std::string function;
    BSONObj param;
    int requestId = 0;
    call.read(Field{"function", function}, Field{"param", param}, Field{"requestId", requestId});
    bool ok = false;
    return call.run(&Stub::requestRaw, function, param, requestId, ok) ? rawAnswer(ok, kNoResult) : BSONObj();
}

BSONObj orderFromDll(Call& call) {
    CTradeParam order;
    BSONObj request;
    call.read(Field{"order", order}, Field{"request", request});
    checkHedgeFlag(order);
    return call.run(&Stub::orderFromDll, order, request, call.error) ? resultAnswer(call.error, kNoResult) : BSONObj();
}

BSONObj cancelFromDll(Call& call) {
    std::string reference;
    std::string orderSysId;
    call.read(Field{"reference", reference}, Field{"orderSysId", orderSysId});
    const bool now = call.run(&Stub::cancelFromDll, reference, orderSysId, call.error);
    return now ? resultAnswer(call.error, kNoResult) : BSONObj();
}

BSONObj queryFromDll(Call& call) {
    std::string brokerId;
    std::string userId;
    int queryType = 0;
    call.read(Field{"brokerId", brokerId}, Field{"userId", userId}, Field{"queryType", queryType});
    BSONObj result;
    const bool now = call.run(&Stub::queryFromDll, brokerId, userId, queryType, call.error, result);
    return now ? resultAnswer(call.error, result) : BSONObj();
}

BSONObj removePortfolio(Call& call) {
    int keyNumber = 0;
    std::string keyText;
    call.read(Field{"portfolioKeyNumber", keyNumber}, Field{"portfolioKeyText", keyText});
    return call.answerIf(call.run(&Stub::removePortfolio, keyNumber, keyText, call.error));
}

BSONObj testConnection(Call& call) {
    std::string text;
    BSONObj document;
    call.read(Field{"text", text}, Field{"document", document});
    const bool ok = call.run(&Stub::testConnection, text, document);
    return ok ? answer(Field{"ok", ok}) : BSONObj();
}

constexpr std::pair<const char*, BSONObj (*)(Call&)> kHandlers[] = {
    {"trade", trade},
    {"cancel", cancel},
    {"holding", holding},
    {"cash", cash},
    {"placeCommands", placeCommands},
    {"cancleCommands", cancleCommands},
    {"queryComands", queryComands},
    {"queryDeal", groupQuery<CDealDetail, &Stub::queryDeal>},
    {"queryOrder", groupQuery<COrderDetail, &Stub::queryOrder>},
    {"queryPositionStatic", groupQuery<CPositionStatics, &Stub::queryPositionStatic>},
    {"queryAccountDetail", groupQuery<CAccountDetail, &Stub::queryAccountDetail>},
    {"ReqUserLogin", ReqUserLogin},
    {"subPrice", subscriptionChange<&Stub::subPrice>},
    {"unsubPrice", subscriptionChange<&Stub::unsubPrice>},
    {"login", login},
    {"requestRaw", requestRaw},
    {"orderFromDll", orderFromDll},
    {"cancelFromDll", cancelFromDll},
    {"queryFromDll", queryFromDll},
    {"removePortfolio", removePortfolio},
    {"testConnection", testConnection},
};

BSONObj rawPush(const std::string& tag, const std::string& func, const BSONObj& param, const BSONObj& error,
                int requestId, bool isLast) {
    return net::RPCServer::makePush("pushRaw", [&](bson::BSONObjBuilder& body) {
        writeFields(body, Field{"tag", tag}, Field{"func", func}, Field{"param", param}, Field{"error", error},
                    Field{"requestId", requestId}, Field{"isLast", isLast});
    });
}

}  // namespace

net::RPCFunctionMap Stub::genFuncMap() {
    net::RPCFunctionMap functions;
    for (const auto& [name, handler] : kHandlers) {
        functions[name] = [this, handler = handler](const BSONObj& param, long long seq,
                                                    const ConnectionPtr& connection) {
            Call call{*this, param, seq, connection};
            return handler(call);
        };
    }
    return functions;
}

void Stub::regist() {
    m_server->registerConnectionEvents([this](const auto&... event) { return do_onConnected(event...); },
                                       [this](const auto&... event) { return do_onError(event...); });
}

BSONObj Stub::do_onConnected(const BSONObj&, long long, const ConnectionPtr& connection) {
    onConnected(connection);
    return {};
}

BSONObj Stub::do_onError(const BSONObj&, long long, const ConnectionPtr& connection) {
    onError(connection);
    return {};
}

std::string Stub::listenAddress() const {
    const auto server = boost::atomic_load(&m_server);
    return server ? server->listenAddress() : std::string();
}

void Stub::send_placeCommands(const QZError& error, int commandId, BSONObj result, long long seq,
                              ConnectionPtr connection, unsigned char reserved) {
    net::RPCServer::sendData(placementAnswer(error, commandId, result), seq, connection, net::AnswerStatus::Normal,
                             reserved);
}

void Stub::send_orderFromDll(const QZError& error, BSONObj result, long long seq, ConnectionPtr connection,
                             unsigned char reserved) {
    net::RPCServer::sendData(resultAnswer(error, result), seq, connection, net::AnswerStatus::Normal, reserved);
}

void Stub::send_cancelFromDll(const QZError& error, BSONObj result, long long seq, ConnectionPtr connection,
                              unsigned char reserved) {
    net::RPCServer::sendData(resultAnswer(error, result), seq, connection, net::AnswerStatus::Normal, reserved);
}

void Stub::send_requestRaw(bool ok, BSONObj result, long long seq, ConnectionPtr connection, unsigned char reserved) {
    net::RPCServer::sendData(rawAnswer(ok, result), seq, connection, net::AnswerStatus::Normal, reserved);
}

void Stub::push_pushRaw(std::string tag, std::string func, const BSONObj& param, const BSONObj& error, int requestId,
                        bool isLast, const ConnectionPtr& connection, unsigned char) {
    connection->send(utils::bytesOf(rawPush(tag, func, param, error, requestId, isLast)));
}

void Stub::pushAll_pushRaw(std::string tag, std::string func, const BSONObj& param, const BSONObj& error, int requestId,
                           bool isLast) {
    if (const auto server = boost::atomic_load(&m_server)) {
        server->broadcast(rawPush(tag, func, param, error, requestId, isLast));
    }
}

void Stub::push_pushDepthMarketData(const CPriceData& quote, const ConnectionPtr& connection, unsigned char) {
    connection->send(utils::bytesOf(net::RPCServer::makePush("pushDepthMarketData", [&](bson::BSONObjBuilder& body) {
        writeFields(body, Field{"market", quote.market}, Field{"instrumentCode", quote.instrumentCode},
                    Field{"quotePrice", quote.quotePrice}, Field{"referencePrice", quote.referencePrice},
                    Field{"bidPrices", quote.bidPrices}, Field{"bidVolumes", quote.bidVolumes},
                    Field{"askPrices", quote.askPrices}, Field{"askVolumes", quote.askVolumes});
    })));
}

}  // namespace qzservice
