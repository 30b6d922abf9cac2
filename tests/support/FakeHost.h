#pragma once

// A host whose clients only record what they are given. A test plays the host's threads: it calls the completions and
// raises the signals itself.

#include <functional>
#include <map>
#include <optional>

#include <boost/make_shared.hpp>

#include "host/client/Registrations.h"
#include "host/data/DataCenter.h"
#include "service/Host.h"
#include "tests/support/Checks.h"

namespace test {

using namespace qzservice;
using CommandBatchPtr = boost::shared_ptr<KD::CPlaceCommandParameter>;
using utils::QZError;

struct FakeTask : TaskImp {
    boost::shared_ptr<CTaskDetail> getTaskDetail() const override { return detail; }
    void handleOperation(boost::shared_ptr<CTaskOpRecord> operation) override { operations.add(*operation); }

    boost::shared_ptr<CTaskDetail> detail;
    Recorded<CTaskOpRecord> operations;
};

boost::shared_ptr<FakeTask> makeTask(const std::string& remark, int status = CTaskDetail::kRunning,
                                     const std::string& message = "");
boost::shared_ptr<COrderCommand> makeCommand(int commandId, int status = kCommandRunning);

template <class Record>
boost::shared_ptr<Record> makeRecord(const AccountPtr& account, int commandId = 0, const std::string& remark = "") {
    const auto record = boost::make_shared<Record>();
    record->account = account;
    record->commandInfo = boost::make_shared<CCommandInfo>(CCommandInfo{commandId, remark});
    return record;
}

struct FakeDataCenter : CDataCenter {
    FakeDataCenter() : CDataCenter("20270104") {}
    const StorePtr& getAccountDataByKey(const std::string& accountKey) const override;
    std::string getExchangeTradingDay(const std::string& exchange) const override { return "day of " + exchange; }

    // While set, the accounts are still listed but no key finds a store.
    bool hidesStores = false;
};

struct FakeTradeClient : KD::CTradeClient {
    struct Cancel {
        int commandId;
        int operation;
        std::string userName;
        std::string remark;
        std::string tradingDay;
        CancelCallback completion;
    };
    struct RawRequest {
        AccountPtr account;
        BSONObj request;
        RawCallback completion;
    };

    bool placeCommands(const CommandBatchPtr& batch) override;
    bool placeTasks(boost::shared_ptr<KD::CPlaceTasksParameter> batch, bool) override;
    std::vector<long long> splitEntrusts(KD::CSplitEntrustParameter& split) override;
    std::vector<TaskPtr> getTasks() const override { return tasks; }
    void cancelCommand(int commandId, const int& operation, std::string userName, std::string remark,
                       std::string tradingDay, CancelCallback completion, bool) override;
    void sendRawRequest(const AccountPtr& account, const BSONObj& request, const RawCallback& completion, bool,
                        int) override;

    bool acceptsTasks = true;
    // What every split gives. Its error text is "50% off %1%".
    std::vector<long long> volumes;
    std::vector<TaskPtr> tasks;

    Recorded<CommandBatchPtr> commandBatches;
    Recorded<boost::shared_ptr<KD::CPlaceTasksParameter>> taskBatches;
    Recorded<KD::CSplitEntrustParameter> splits;
    Recorded<Cancel> cancels;
    Recorded<RawRequest> rawRequests;
};

struct FakeOrderClient : KD::COrderClient {
    void orderCommands(CommandBatchPtr batch) override { batches.add(batch); }

    Recorded<CommandBatchPtr> batches;
};

struct FakeQuote : KD::CPriceData {
    double getOriginPrice(EPriceType priceType, EOperationType operationType) const override {
        questions.add({priceType, operationType});
        return originPrice;
    }

    double originPrice = 0;
    mutable Recorded<std::pair<int, int>> questions;
};

struct FakeQuoteClient : KD::CQuoteClient {
    struct Subscription {
        long long id;
        std::string code;
        KD::QuoteCallback callback;
    };

    KD::QuotePtr getStockPrice(const QString& code, bool) override;
    void request(const boost::shared_ptr<KD::CQuoteRequest>& request) override {
        requests.add(request->key.toStdString());
    }
    long long subscribe(const QString& code, KD::QuoteCallback callback, bool) override;
    void unsubscribe(long long id, bool) override { unsubscribed.add(id); }

    std::map<std::string, boost::shared_ptr<FakeQuote>> quotes;
    // The ids do not fit an int.
    std::atomic<long long> lastId{1LL << 40};

    Recorded<std::string> requests;
    Recorded<Subscription> subscriptions;
    Recorded<long long> unsubscribed;
};

struct FakeExchange : KD::CExchangeClient {
    boost::shared_ptr<CInstrumentDetail> getInstrument(const std::string& code) const override;
    std::string getMaxTradingDay() const override { return "20270105"; }

    std::map<std::string, boost::shared_ptr<CInstrumentDetail>> instruments;
};

struct FakeUser : KD::CUserConfig {
    const KD::CAccountGroup* getAccountGroup(EYBBrokerType brokerType, const QString& name) const override;
    void getAccountsWeights(EYBBrokerType brokerType, KD::ESelectedAccountType, const QString& name,
                            std::vector<AccountPtr>& accounts, std::vector<double>& weights) const override;
    void getAccountsWeights(const QString& name, std::vector<AccountPtr>& accounts,
                            std::vector<double>& weights) const override;
    QVector<boost::shared_ptr<KD::CAccount>> getAccountDatas() const override { return entries; }
    boost::shared_ptr<CGetUserInfoResp> getUserInfo() const override { return info; }
    KD::CMsgSetting getMsgSetting(int messageType) const override { return {messageType != 1, messageType == 1}; }

    std::map<std::pair<int, QString>, KD::CAccountGroup> groups;
    QVector<boost::shared_ptr<KD::CAccount>> entries;
    boost::shared_ptr<CGetUserInfoResp> info = boost::make_shared<CGetUserInfoResp>();
};

struct FakeWindow : KD::CMsgService {
    void showMsg(int type, int level, bool showInList, bool showPopup, const std::string& text,
                 const std::string& extraText, bool isError) override;

    // An error has "!" in front.
    Recorded<std::string> messages;
};

struct FakeClock : KD::CTimeService {
    long long currentTime() const override { return onRead ? onRead() : now; }

    long long now = 0;
    std::function<long long()> onRead;
};

// Takes no lock, so that logins which fail to take theirs collide.
struct FakePersistence : persist::CPersistService {
    BSONObj readData(const std::string& section, const std::string& key) const override;
    bool writeData(const std::string& section, const std::string& key, const BSONObj& document, bool) override;

    // By "section/key".
    std::map<std::string, BSONObj> documents;
};

// The user 张三 of type 90 at 09:05:03 on the trading day 20270104, with
//   the futures accounts 9999/1001 and 9999/1002, and 9999_2/1000 with the secondary id 1003;
//   the stock account 8888/2001;
//   SHFE.rb2705, also by its bare code: tick 1, price 3500, reference price 3490, 3510 for every price type.
struct FakeHost {
    FakeHost();

    AccountPtr addAccount(EYBBrokerType type, const std::string& brokerId, const std::string& accountId,
                          bool initialized = true);
    // Files the record after those stored before. The account may be empty.
    void store(const AccountPtr& account, int typeId, const DataPtr& record);
    template <class Record>
    void store(const AccountPtr& account, const boost::shared_ptr<Record>& record) {
        store(account, Record::kTypeId, record);
    }

    const boost::shared_ptr<FakeDataCenter> data = boost::make_shared<FakeDataCenter>();
    const std::shared_ptr<FakeUser> user = std::make_shared<FakeUser>();
    KD::Registrations services;
    KD::CConfig& config = services.add<KD::CConfig>("127.0.0.1:0");
    FakeTradeClient& trading = services.add<FakeTradeClient>();
    FakeOrderClient& orders = services.add<FakeOrderClient>();
    FakeQuoteClient& quotes = services.add<FakeQuoteClient>();
    FakeExchange& exchange = services.add<FakeExchange>();
    FakeWindow& window = services.add<FakeWindow>();
    FakeClock& clock = services.add<FakeClock>();
    FakePersistence& persistence = services.add<FakePersistence>();

    const AccountPtr first = addAccount(kBrokerFutures, "9999", "1001");
    const AccountPtr second = addAccount(kBrokerFutures, "9999", "1002");
    const AccountPtr secondary = addAccount(kBrokerFutures, "9999_2", "1000");
    const AccountPtr stock = addAccount(kBrokerStock, "8888", "2001");
    const boost::shared_ptr<CInstrumentDetail> instrument = boost::make_shared<CInstrumentDetail>();
    const boost::shared_ptr<FakeQuote> quote = boost::make_shared<FakeQuote>();

private:
    std::uint64_t m_lastKey = 0;
};

}  // namespace test
