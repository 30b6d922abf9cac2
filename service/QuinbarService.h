#pragma once

#include <QVector>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio/io_service.hpp>
#include <boost/asio/io_service_strand.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/thread/recursive_mutex.hpp>
#include <boost/thread/shared_mutex.hpp>
#include <boost/thread/thread.hpp>

#include "host/client/QuoteClient.h"
#include "host/data/TraderCenter.h"
#include "host/rpc/QuinbarTradeServer.h"
#include "host/utils/CallbackGate.h"
#include "host/utils/Log.h"
#include "host/utils/Singleton.h"

namespace KD {

// The gateway: an RPC front on the host's accounts.
//
// The host registers its own services, then constructs this one, hands it to initInstance() and calls init(); it calls
// release() before its own services go. The operations run on four worker threads and may overlap; notifications,
// quotes and completions run on the host's threads. docs/protocol.md says what each operation does for a client.
class QUINBAR_EXPORT CQuinbarService : public virtual qzservice::rpc_QuinbarTrade_server,
                                       public utils::CManualSingletonT<CQuinbarService> {
public:
    using AccountPtr = qzservice::AccountPtr;
    using CTradeParam = qzservice::CTradeParam;
    using DataPtr = qzservice::DataPtr;

    // Pushes need the trade client to exist by now.
    CQuinbarService();

    // Waits for the requests and host callbacks that are inside the service, so it must not run inside one. Afterwards
    // the port is free, no thread of the service runs, and what the host still holds of it does nothing.
    virtual ~CQuinbarService();

    // Starts listening. Throws if the address is malformed or in use, and std::logic_error on a second call.
    void init();

    // Waits until the worker threads have ended.
    void run();

    // A strand on the workers' event loop for the host's own use, until release(). Empty before init().
    boost::shared_ptr<boost::asio::io_service::strand> getServerStand();

    // The entry function of every request. Sends the answer itself, and returns the empty document.
    bson::BSONObj cbQuinbarService(const bson::BSONObj& request, long long seq, const ConnectionPtr& connection);

    // For strategy programs.
    bool trade(const CTradeParam& request, QZError& error, long long seq, ConnectionPtr connection) override;
    bool cancel(std::string taskNumber, QZError& error, long long seq, ConnectionPtr connection) override;
    bool holding(const qzservice::CHoldingParam& query, QZError& error, int& total, long long seq,
                 ConnectionPtr connection) override;
    bool cash(int brokerType, std::string accountName, QZError& error, double& funds, long long seq,
              ConnectionPtr connection) override;
    bool removePortfolio(int portfolioKeyNumber, std::string portfolioKeyText, QZError& error, long long seq,
                         ConnectionPtr connection) override;

    // For trade-API programs.
    bool placeCommands(const CTradeParam& request, QZError& error, int& commandId, long long seq,
                       ConnectionPtr connection) override;
    bool cancleCommands(int commandId, QZError& error, long long seq, ConnectionPtr connection) override;
    bool queryComands(int commandId, QZError& error, boost::shared_ptr<qzservice::COrderCommand>& command,
                      long long seq, ConnectionPtr connection) override;
    bool queryDeal(int brokerType, std::string groupName, QZError& error, Records<qzservice::CDealDetail>& records,
                   long long seq, ConnectionPtr connection) override;
    bool queryOrder(int brokerType, std::string groupName, QZError& error, Records<qzservice::COrderDetail>& records,
                    long long seq, ConnectionPtr connection) override;
    bool queryPositionStatic(int brokerType, std::string groupName, QZError& error,
                             Records<qzservice::CPositionStatics>& records, long long seq,
                             ConnectionPtr connection) override;
    bool queryAccountDetail(int brokerType, std::string groupName, QZError& error,
                            Records<qzservice::CAccountDetail>& records, long long seq,
                            ConnectionPtr connection) override;

    // For CTP clients.
    bool ReqUserLogin(QZError& error, std::string& tradingDay, long long seq, ConnectionPtr connection) override;
    bool login(const qzservice::CLoginParam& request, qzservice::CLoginResponse& response, QZError& error,
               long long seq, ConnectionPtr connection) override;
    bool requestRaw(std::string function, const bson::BSONObj& param, int requestId, bool& ok, long long seq,
                    ConnectionPtr connection) override;
    bool orderFromDll(const CTradeParam& request, const bson::BSONObj& document, QZError& error, long long seq,
                      ConnectionPtr connection) override;
    bool cancelFromDll(std::string reference, std::string orderSysId, QZError& error, long long seq,
                       ConnectionPtr connection) override;
    bool queryFromDll(std::string brokerId, std::string userId, int queryType, QZError& error, bson::BSONObj& result,
                      long long seq, ConnectionPtr connection) override;

    // For every client.
    bool subPrice(const std::vector<std::string>& codes, std::vector<QZError>& errors, long long seq,
                  ConnectionPtr connection) override;
    bool unsubPrice(const std::vector<std::string>& codes, std::vector<QZError>& errors, long long seq,
                    ConnectionPtr connection) override;
    bool testConnection(std::string text, bson::BSONObj document, long long seq, ConnectionPtr connection) override;
    void onConnected(const ConnectionPtr& connection) override;
    // Afterwards nothing of the service holds the connection.
    void onError(const ConnectionPtr& connection) override;

    // Called by the host.
    void onPriceData(QuotePtr quote, ConnectionPtr connection);
    void onUpdateCommand(DataPtr record);
    void onUpdateTask(DataPtr record);

private:
    struct SessionInfo {
        int frontId = 0;
        int sessionId = 0;
    };

    // A CTP client's order whose end it has yet to hear of.
    struct TOrderInfo {
        ConnectionPtr connection;
        // As received, and owned.
        bson::BSONObj request;
    };
    using OrderInfoPtr = boost::shared_ptr<TOrderInfo>;

    // Instrument code -> the quote client's subscription id.
    using PriceSubscriptions = std::map<std::string, long long>;

    utils::LogOwner logOwner() const { return {this, "KD::CQuinbarService"}; }

    // Lifecycle.cpp
    void runWorker();

    // Accounts.cpp. Each gives the first match in the host's order, or an empty pointer.
    AccountPtr getAccountInfo(const std::string& brokerId, const std::string& userId);
    // Falls back to the first account that the connection logged in to.
    AccountPtr getAccountInfo(const std::string& brokerId, const std::string& userId, ConnectionPtr connection);
    AccountPtr getAccountInfo(int brokerType, const std::string& displayId);
    // True for any reference of the right shape, even one that names no account. Throws std::out_of_range when the
    // account field ends inside its separator.
    bool getInterfaceIdRef(const std::string& reference, AccountPtr& account, int& orderRef, int& requestId);

    // Login.cpp
    std::string getMaxOrderRef(AccountPtr account);
    // Both need m_loginMutex held.
    int genFrontID(const std::string& tradingDay);
    int genSessionID(const std::string& tradingDay);
    // Empty unless the connection has logged in to the account.
    std::optional<SessionInfo> findSession(const std::string& accountKey, const ConnectionPtr& connection);

    // MarketData.cpp
    void cancelSubscriptions(const PriceSubscriptions& subscriptions) noexcept;

    // OrderFilling.cpp
    // What all of a request's orders have in common: everything but the account and the volume.
    qzservice::CCodeOrderParam makeTemplateOrder(const CTradeParam& request, const char* source,
                                                 const qzservice::CStockInfo& instrument, const QuotePtr& quote);
    void fillOrderParam(qzservice::CCodeOrderParam& order, const CTradeParam& request, QuotePtr quote);
    std::string tradeParamToString(const CTradeParam& request) const;

    // CtpOrders.cpp
    void onPlaceCommands(bson::BSONObj request, QZError outcome, int commandId, long long seq,
                         ConnectionPtr connection);
    void onPlaceTasks(bson::BSONObj request, const QVector<qzservice::TaskPtr>& tasks, long long seq,
                      ConnectionPtr connection);
    template <class Key>
    void trackOrder(std::map<Key, OrderInfoPtr>& orders, const Key& key, TOrderInfo order);

    // OrderEnds.cpp
    void sendOrderErrorToDll(bson::BSONObj request, const std::string& text, ConnectionPtr connection);

    // CtpCancels.cpp
    std::optional<int> findCommandToCancel(const std::string& reference, const std::string& orderSysId,
                                           const ConnectionPtr& connection);

    // Pushes.cpp
    void slotInitDataFinish();
    void onPushData(AccountPtr account, DataPtr record);
    void onPushRaw(AccountPtr account, const bson::BSONObj& document);

    boost::thread_group m_threadGroup;
    boost::asio::io_service m_ioService;
    boost::asio::io_service::work m_work;
    boost::shared_ptr<boost::asio::io_service::strand> m_strand;
    boost::system::error_code m_runError;

    // Guards the next five tables. Never held together with m_loginMutex.
    boost::shared_mutex m_mutex;
    // Account key -> the connections that receive its events.
    std::map<std::string, std::vector<ConnectionPtr>> m_accountConnections;
    // Connection -> its accounts, in login order.
    std::map<ConnectionPtr, std::vector<AccountPtr>> m_connectionAccounts;
    std::map<ConnectionPtr, PriceSubscriptions> m_priceSubscriptions;
    // By command id, and by interface id.
    std::map<int, OrderInfoPtr> m_commandOrders;
    std::map<std::string, OrderInfoPtr> m_taskOrders;

    // Written only by init().
    std::vector<qzservice::IDataCenter::Subscription> m_dataSubscriptions;

    // Guards m_loginSessions and the two stored login counters.
    boost::recursive_mutex m_loginMutex;
    // (Account key, connection) -> the numbers of its latest login.
    std::map<std::pair<std::string, ConnectionPtr>, SessionInfo> m_loginSessions;

    // Written only by the constructor.
    const net::RPCFunctionMap m_funcMap;

    bool m_initCalled = false;
    // Sits in run().
    boost::thread m_waitingThread;
    // Lets one caller of run() at a time join the workers.
    std::mutex m_joinMutex;

    // Everything that the host may call back with goes through it.
    utils::CallbackGate m_gate;
    boost::signals2::scoped_connection m_initDataSlot;
    // Guards the two slots below.
    std::mutex m_relayMutex;
    boost::signals2::scoped_connection m_recordPushSlot;
    boost::signals2::scoped_connection m_rawPushSlot;
};

}  // namespace KD
