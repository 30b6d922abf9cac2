#include "tests/support/FakeHost.h"

#include "host/utils/Time.h"
#include "service/Containers.h"

namespace test {
namespace {

struct FakeTaskCenter : ITaskCenter {
    std::vector<TaskPtr> getAllTasks() const override { return KD::host::tradeClient().getTasks(); }
};

AccountPtr makeAccount(EYBBrokerType type, const std::string& brokerId, const std::string& accountId) {
    const auto account = boost::make_shared<CAccountInfo>();
    account->brokerType = type;
    account->brokerId = brokerId;
    account->accountId = accountId;
    if (brokerId == "9999_2") {
        account->secondaryAccountId = "1003";
        account->secondaryAccountTag = "sub";
    }
    return account;
}

}  // namespace

boost::shared_ptr<FakeTask> makeTask(const std::string& remark, int status, const std::string& message) {
    const auto task = boost::make_shared<FakeTask>();
    task->detail = boost::make_shared<CTaskDetail>();
    task->detail->status = status;
    task->detail->message = message;
    task->detail->taskInfo = boost::make_shared<CTaskInfo>(CTaskInfo{remark});
    return task;
}

boost::shared_ptr<COrderCommand> makeCommand(int commandId, int status) {
    const auto command = boost::make_shared<COrderCommand>();
    command->commandId = commandId;
    command->status = static_cast<EOrderCommandStatus>(status);
    return command;
}

const StorePtr& FakeDataCenter::getAccountDataByKey(const std::string& accountKey) const {
    return CDataCenter::getAccountDataByKey(hidesStores ? "no such key" : accountKey);
}

bool FakeTradeClient::placeCommands(const CommandBatchPtr& batch) {
    commandBatches.add(batch);
    return true;
}

bool FakeTradeClient::placeTasks(boost::shared_ptr<KD::CPlaceTasksParameter> batch, bool option) {
    EXPECT_TRUE(option);
    taskBatches.add(batch);
    return acceptsTasks;
}

std::vector<long long> FakeTradeClient::splitEntrusts(KD::CSplitEntrustParameter& split) {
    splits.add(split);
    split.error = {9, "50% off %1%"};
    return volumes;
}

void FakeTradeClient::cancelCommand(int commandId, const int& operation, std::string userName, std::string remark,
                                    std::string tradingDay, CancelCallback completion, bool option) {
    EXPECT_FALSE(option);
    cancels.add({commandId, operation, userName, remark, tradingDay, completion});
}

void FakeTradeClient::sendRawRequest(const AccountPtr& account, const BSONObj& request, const RawCallback& completion,
                                     bool option, int number) {
    EXPECT_FALSE(option || number);
    rawRequests.add({account, request, completion});
}

KD::QuotePtr FakeQuoteClient::getStockPrice(const QString& code, bool) {
    return KD::findOrDefault(quotes, code.toStdString());
}

long long FakeQuoteClient::subscribe(const QString& code, KD::QuoteCallback callback, bool) {
    const long long id = ++lastId;
    subscriptions.add({id, code.toStdString(), callback});
    // From inside the call, as a real quote client may.
    callback(getStockPrice(code, false));
    return id;
}

boost::shared_ptr<CInstrumentDetail> FakeExchange::getInstrument(const std::string& code) const {
    return KD::findOrDefault(instruments, code);
}

const KD::CAccountGroup* FakeUser::getAccountGroup(EYBBrokerType brokerType, const QString& name) const {
    const auto found = groups.find({brokerType, name});
    return found == groups.end() ? nullptr : &found->second;
}

void FakeUser::getAccountsWeights(EYBBrokerType brokerType, KD::ESelectedAccountType, const QString& name,
                                  std::vector<AccountPtr>& accounts, std::vector<double>& weights) const {
    accounts = getAccountGroup(brokerType, name)->accounts;
    weights = getAccountGroup(brokerType, name)->weights;
}

void FakeUser::getAccountsWeights(const QString& name, std::vector<AccountPtr>& accounts,
                                  std::vector<double>& weights) const {
    for (const auto& entry : entries) {
        if (entry && entry->info->investorId() == name.toStdString()) {
            accounts.push_back(entry->info);
            weights.push_back(0.5);
        }
    }
}

void FakeWindow::showMsg(int type, int level, bool showInList, bool showPopup, const std::string& text,
                         const std::string& extraText, bool isError) {
    EXPECT_THAT(std::tie(type, level, showInList, showPopup, extraText), FieldsAre(1, 1, false, true, ""));
    messages.add((isError ? "!" : "") + text);
}

BSONObj FakePersistence::readData(const std::string& section, const std::string& key) const {
    const BSONObj document = KD::findOrDefault(documents, section + "/" + key);
    std::this_thread::yield();
    return document;
}

bool FakePersistence::writeData(const std::string& section, const std::string& key, const BSONObj& document, bool) {
    documents[section + "/" + key] = document;
    return true;
}

FakeHost::FakeHost() {
    services.add<KD::CUserManager>(user);
    services.add<TraderCenter>(data, boost::make_shared<FakeTaskCenter>());
    data->addStore(nullptr);
    clock.now = utils::d8_datetimeToSecond(20270104, 90503);

    user->userName = "张三";
    user->userType = 90;
    user->info->userInfo = boost::make_shared<CUserInfo>(CUserInfo{true});
    user->entries.prepend(nullptr);

    *instrument = {"SHFE", "one", "two", "rb2705", 1};
    quote->market = "SHFE";
    quote->instrumentCode = "rb2705";
    quote->quotePrice = 3500;
    quote->referencePrice = 3490;
    quote->originPrice = 3510;
    for (const char* code : {"SHFE.rb2705", "rb2705"}) {
        exchange.instruments[code] = instrument;
        quotes.quotes[code] = quote;
    }
}

AccountPtr FakeHost::addAccount(EYBBrokerType type, const std::string& brokerId, const std::string& accountId,
                                bool initialized) {
    const AccountPtr account = makeAccount(type, brokerId, accountId);
    const StorePtr store = data->addStore(account);
    if (initialized) {
        store->markInitialized();
    }
    user->entries.push_back(boost::make_shared<KD::CAccount>(account));
    return account;
}

void FakeHost::store(const AccountPtr& account, int typeId, const DataPtr& record) {
    data->getAccountDataByKey(account ? account->getKey() : "")->put(typeId, ++m_lastKey, record);
}

}  // namespace test
