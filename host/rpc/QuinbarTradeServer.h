#pragma once

#include <string>
#include <vector>

#include "host/net/RPCRequestProcessor.h"
#include "host/rpc/Messages.h"
#include "host/utils/QZError.h"

namespace net {
class RPCServer;
}

namespace qzservice {

// The server's side of the RPC interface: turns argument documents into calls of the operations, and their results
// into answers and pushes. Any thread may send and push.
//
// An operation that returns true is answered at once from its out-parameters. One that returns false has arranged for
// the matching send_ function to answer later. A document among the arguments lasts only for the call.
class rpc_QuinbarTrade_server {
public:
    using ConnectionPtr = net::ConnectionPtr;
    using QZError = utils::QZError;
    template <class T>
    using Records = std::vector<boost::shared_ptr<T>>;

    virtual bool trade(const CTradeParam& request, QZError& error, long long seq, ConnectionPtr connection) = 0;
    virtual bool cancel(std::string taskNumber, QZError& error, long long seq, ConnectionPtr connection) = 0;
    virtual bool holding(const CHoldingParam& query, QZError& error, int& total, long long seq,
                         ConnectionPtr connection) = 0;
    virtual bool cash(int brokerType, std::string accountName, QZError& error, double& funds, long long seq,
                      ConnectionPtr connection) = 0;
    virtual bool placeCommands(const CTradeParam& request, QZError& error, int& commandId, long long seq,
                               ConnectionPtr connection) = 0;
    virtual bool cancleCommands(int commandId, QZError& error, long long seq, ConnectionPtr connection) = 0;
    virtual bool queryComands(int commandId, QZError& error, boost::shared_ptr<COrderCommand>& command, long long seq,
                              ConnectionPtr connection) = 0;
    virtual bool queryDeal(int brokerType, std::string groupName, QZError& error, Records<CDealDetail>& records,
                           long long seq, ConnectionPtr connection) = 0;
    virtual bool queryOrder(int brokerType, std::string groupName, QZError& error, Records<COrderDetail>& records,
                            long long seq, ConnectionPtr connection) = 0;
    virtual bool queryPositionStatic(int brokerType, std::string groupName, QZError& error,
                                     Records<CPositionStatics>& records, long long seq, ConnectionPtr connection) = 0;
    virtual bool queryAccountDetail(int brokerType, std::string groupName, QZError& error,
                                    Records<CAccountDetail>& records, long long seq, ConnectionPtr connection) = 0;
    virtual bool ReqUserLogin(QZError& error, std::string& tradingDay, long long seq, ConnectionPtr connection) = 0;
    virtual bool subPrice(const std::vector<std::string>& codes, std::vector<QZError>& errors, long long seq,
                          ConnectionPtr connection) = 0;
    virtual bool unsubPrice(const std::vector<std::string>& codes, std::vector<QZError>& errors, long long seq,
                            ConnectionPtr connection) = 0;
    virtual bool login(const CLoginParam& request, CLoginResponse& response, QZError& error, long long seq,
                       ConnectionPtr connection) = 0;
    virtual bool requestRaw(std::string function, const bson::BSONObj& param, int requestId, bool& ok, long long seq,
                            ConnectionPtr connection) = 0;
    virtual bool orderFromDll(const CTradeParam& request, const bson::BSONObj& document, QZError& error, long long seq,
                              ConnectionPtr connection) = 0;
    virtual bool cancelFromDll(std::string reference, std::string orderSysId, QZError& error, long long seq,
                               ConnectionPtr connection) = 0;
    virtual bool queryFromDll(std::string brokerId, std::string userId, int queryType, QZError& error,
                              bson::BSONObj& result, long long seq, ConnectionPtr connection) = 0;
    virtual bool removePortfolio(int portfolioKeyNumber, std::string portfolioKeyText, QZError& error, long long seq,
                                 ConnectionPtr connection) = 0;
    virtual void onConnected(const ConnectionPtr& connection) = 0;
    // The connection has ended, for whatever reason.
    virtual void onError(const ConnectionPtr& connection) = 0;
    virtual bool testConnection(std::string text, bson::BSONObj document, long long seq, ConnectionPtr connection) = 0;

    virtual bson::BSONObj do_onConnected(const bson::BSONObj& param, long long seq, const ConnectionPtr& connection);
    virtual bson::BSONObj do_onError(const bson::BSONObj& param, long long seq, const ConnectionPtr& connection);

    // Operation name -> decoding handler. A handler throws the body of the error answer for a bad argument.
    net::RPCFunctionMap genFuncMap();

    // Brings the connection events of m_server to onConnected and onError.
    void regist();

    // "<ip>:<port>" as bound; empty while there is no server.
    std::string listenAddress() const;

    static void send_placeCommands(const QZError& error, int commandId, bson::BSONObj result, long long seq,
                                   ConnectionPtr connection, unsigned char reserved);
    static void send_orderFromDll(const QZError& error, bson::BSONObj result, long long seq, ConnectionPtr connection,
                                  unsigned char reserved);
    static void send_cancelFromDll(const QZError& error, bson::BSONObj result, long long seq, ConnectionPtr connection,
                                   unsigned char reserved);
    static void send_requestRaw(bool ok, bson::BSONObj result, long long seq, ConnectionPtr connection,
                                unsigned char reserved);

    static void push_pushRaw(std::string tag, std::string func, const bson::BSONObj& param, const bson::BSONObj& error,
                             int requestId, bool isLast, const ConnectionPtr& connection, unsigned char reserved);
    void pushAll_pushRaw(std::string tag, std::string func, const bson::BSONObj& param, const bson::BSONObj& error,
                         int requestId, bool isLast);
    static void push_pushDepthMarketData(const CPriceData& quote, const ConnectionPtr& connection,
                                         unsigned char reserved);

protected:
    rpc_QuinbarTrade_server() = default;
    ~rpc_QuinbarTrade_server() = default;

    // Set with boost::atomic_store: a host thread may be pushing while the service starts.
    boost::shared_ptr<net::RPCServer> m_server;
};

}  // namespace qzservice
