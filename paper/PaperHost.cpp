#include "paper/PaperHost.h"

#include <ctime>
#include <future>

#include <malloc.h>

#include <boost/make_shared.hpp>

#include "host/client/Environment.h"
#include "host/client/OrderClient.h"
#include "paper/Broker.h"
#include "paper/FileStore.h"
#include "paper/User.h"
#include "service/QuinbarService.h"

namespace paper {
namespace {

struct SystemClock : KD::CTimeService {
    long long currentTime() const override { return std::time(nullptr); }
};

struct LogWindow : KD::CMsgService {
    void showMsg(int, int, bool, bool, const std::string& text, const std::string&, bool isError) override {
        LOG_AT_LEVEL(utils::kLogInfo, "%1%%2%", isError ? "error: " : "", text);
    }
};

struct OrderDesk : KD::COrderClient {
    void orderCommands(boost::shared_ptr<KD::CPlaceCommandParameter> batch) override {
        KD::CTradeClient::instance()->placeCommands(batch);
    }
};

struct TaskCenter : qzservice::ITaskCenter {
    std::vector<qzservice::TaskPtr> getAllTasks() const override { return KD::CTradeClient::instance()->getTasks(); }
};

}  // namespace

PaperHost::PaperHost(const Config& config) : m_data(boost::make_shared<qzservice::CDataCenter>(config.tradingDay)) {
    // Without the first, a worker's heap grows by one system call for each page as the orders pile up. Without the
    // second, every large answer is built in pages that must be mapped afresh.
    mallopt(M_TOP_PAD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);

    m_services.add<KD::CConfig>(config.listenAddress);
    m_services.add<SystemClock>();
    m_services.add<LogWindow>();
    m_services.add<FileStore>(config.stateDir);
    m_services.add<KD::CUserManager>(std::make_shared<User>(config));
    m_services.add<qzservice::TraderCenter>(m_data, boost::make_shared<TaskCenter>());
    const Market& market = m_services.add<Market>(config);
    QuoteFeed& quotes = m_services.add<QuoteFeed>(market, m_thread);
    Broker& broker = m_services.add<Broker>(config, *m_data, market, m_thread);
    m_services.add<OrderDesk>();

    // First in the queue, so that the relay is on before the events of the earliest client's order.
    const auto signalled = std::make_shared<std::promise<void>>();
    m_thread.post([&broker, signalled] {
        broker.initDataFinishSignal();
        signalled->set_value();
    });
    const std::future<void> ready = signalled->get_future();
    m_services.add<KD::CQuinbarService>().init();
    m_thread.start(config.quoteInterval, [&quotes] { quotes.publish(); });
    ready.wait();
}

PaperHost::~PaperHost() {
    KD::CQuinbarService::release();
    m_thread.stop();
}

std::string PaperHost::listenAddress() const {
    return KD::CQuinbarService::instance()->listenAddress();
}

}  // namespace paper
