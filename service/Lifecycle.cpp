// Start-up, the worker threads and shutdown.

#include <stdexcept>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/make_shared.hpp>

#include "host/net/RPCServer.h"
#include "host/utils/Endpoint.h"
#include "service/Host.h"
#include "service/QuinbarService.h"

namespace KD {
namespace {

constexpr char kDefaultIp[] = "0.0.0.0";
constexpr unsigned short kDefaultPort = 50000;
constexpr char kEntryFunction[] = "quinbarservice";
constexpr int kWorkerThreads = 4;

}  // namespace

CQuinbarService::CQuinbarService() : m_work(m_ioService), m_funcMap(genFuncMap()) {
    if (CTradeClient* tradeClient = CTradeClient::instance()) {
        m_initDataSlot = tradeClient->initDataFinishSignal.connect(m_gate.guard([this] { slotInitDataFinish(); }));
    }
}

CQuinbarService::~CQuinbarService() {
    // Requests end first, so that none hands the host a callback after the gate has closed.
    m_ioService.stop();
    if (m_waitingThread.joinable()) {
        m_waitingThread.join();
    }
    run();
    m_gate.close();

    // From here on no other thread is inside. The server's sockets must go while the event loop still exists.
    m_server.reset();
    for (const auto& [connection, subscriptions] : m_priceSubscriptions) {
        cancelSubscriptions(subscriptions);
    }
}

void CQuinbarService::init() {
    if (std::exchange(m_initCalled, true)) {
        throw std::logic_error("the service has been initialised already");
    }
    LOG_AT_LEVEL(utils::kLogInfo, "Init QuinbarService RPC Server");

    std::string ip = kDefaultIp;
    unsigned short port = kDefaultPort;
    if (const std::string& address = utils::required(getConfig()).listenAddress; !address.empty()) {
        utils::getIpPort(address, ip, port);
    }

    boost::atomic_store(&m_server, boost::make_shared<net::RPCServer>(m_ioService, ip, port, net::RPCFunctionMap()));
    regist();
    m_server->registerFunc(kEntryFunction, [this](const auto&... request) { return cbQuinbarService(request...); });
    m_server->start(true);

    for (int i = 0; i < kWorkerThreads; ++i) {
        m_threadGroup.create_thread([this] { runWorker(); });
    }
    m_strand = boost::make_shared<boost::asio::io_service::strand>(m_ioService);
    m_waitingThread = boost::thread([this] { run(); });

    m_dataSubscriptions.push_back(
        host::dataCenter().subscribeData("", qzservice::COrderCommand::kTypeId, "",
                                         m_gate.guard([this](DataPtr record) { onUpdateCommand(std::move(record)); })));
    m_dataSubscriptions.push_back(
        host::dataCenter().subscribeData("", qzservice::CTaskDetail::kTypeId, "",
                                         m_gate.guard([this](DataPtr record) { onUpdateTask(std::move(record)); })));
}

void CQuinbarService::run() {
    // Through the gate, so that the destructor also waits for a host thread that sits here.
    m_gate.guard([this] {
        const std::lock_guard lock(m_joinMutex);
        m_threadGroup.join_all();
    })();
}

boost::shared_ptr<boost::asio::io_service::strand> CQuinbarService::getServerStand() {
    return m_strand;
}

void CQuinbarService::runWorker() {
    boost::system::error_code error = m_runError;
    while (!m_ioService.stopped()) {
        try {
            m_ioService.run(error);
        } catch (...) {
            LOG_AT_LEVEL(utils::kLogWarn, "a worker carries on after: %1%",
                         boost::current_exception_diagnostic_information());
        }
    }
}

}  // namespace KD
