/*
 * Turns the JSON configuration file into a Config, and stops at the first thing that is wrong.
 * Settings, accounts, groups, instruments and portfolios are read in that order, whatever their
 * order in the file, because groups name accounts, and portfolios name accounts and instruments,
 * which are looked up among those already read. Each item joins its list before the next is read,
 * and that is how a duplicate is found. Errors found while parsing or reading leave with the
 * file's path in front.
 */
#include "paper/Config.h"

#include <QDate>
#include <QJsonDocument>
#include <algorithm>
#include <ctime>
#include <map>

#include <boost/make_shared.hpp>

#include "host/utils/Endpoint.h"
#include "host/utils/Time.h"
#include "paper/FileStore.h"
#include "paper/JsonReader.h"

using namespace qzservice;

namespace paper {
namespace {

// The result points into the list and holds only until the list grows. It is null when nothing
// matches, so callers check it first.
template <class T, class Predicate>
const T* findIn(const std::vector<T>& list, Predicate matches) {
    const auto found = std::find_if(list.begin(), list.end(), matches);
    return found == list.end() ? nullptr : &*found;
}

const Instrument* findInstrument(const Config& config, const std::string& market, const std::string& code) {
    return findIn(config.instruments,
                  [&](const Instrument& i) { return i.market == market && i.instrumentCode == code; });
}

EYBBrokerType readBrokerType(JsonReader& json) {
    const double type = json.number("brokerType");
    // The comparison is made on the double, so 1.5 is refused rather than cut down to 1.
    json.check(type == kBrokerFutures || type == kBrokerStock, "brokerType", "must be 1 (futures) or 2 (stock)");
    return type == kBrokerStock ? kBrokerStock : kBrokerFutures;
}

// Where several accounts have the same investorId, the first one listed is taken. The result
// shares the object held in config.accounts and is no copy.
AccountPtr readAccountName(JsonReader& json, const Config& config) {
    const std::string name = json.text("account");
    const Account* account = findIn(config.accounts, [&](const Account& a) { return a.info->investorId() == name; });
    json.check(account, "account", "there is no account \"" + name + "\"");
    return account->info;
}

void readSettings(JsonReader& json, Config& config) {
    config.listenAddress = json.text("listenAddress", "");
    // The address is parsed only to test it, and ip and port are dropped. std::invalid_argument is
    // not a std::runtime_error, so without this handler it would slip past the one in readConfig
    // and lose the key and the path.
    try {
        std::string ip;
        unsigned short port = 0;
        if (!config.listenAddress.empty()) {
            utils::getIpPort(config.listenAddress, ip, port);
        }
    } catch (const std::invalid_argument& failure) {
        json.refuse("listenAddress", failure.what());
    }

    config.stateDir = json.text("stateDir", config.stateDir);
    json.check(!config.stateDir.empty(), "stateDir", "must not be empty");

    using log4cxx::Level;
    const std::map<std::string, int> levels{
        {"debug", Level::DEBUG_INT}, {"info", Level::INFO_INT}, {"warn", Level::WARN_INT}, {"off", Level::OFF_INT}};
    const auto level = levels.find(json.text("logLevel", "info"));
    // Must come before the next line, which would otherwise dereference end() for an unknown
    // level.
    json.check(level != levels.end(), "logLevel", "must be debug, info, warn or off");
    config.logLevel = level->second;

    // Without the key, the day is taken from the system clock, and it passes through the same
    // check as a configured one.
    config.tradingDay = json.text("tradingDay", std::to_string(utils::secondsToDate(std::time(nullptr))));
    // The calendar is checked as well as the form: 20270230 has eight digits but is refused, since
    // February has no 30th.
    json.check(QDate::fromString(QString::fromStdString(config.tradingDay), "yyyyMMdd").isValid(), "tradingDay",
               "must be a date such as 20270104");

    config.quoteInterval = std::chrono::milliseconds(json.integer("quoteIntervalMs", 1, config.quoteInterval.count()));

    // The current values serve as fallbacks, so a missing "user" object, or a missing key in it,
    // leaves the defaults of Config in place.
    json.object("user", [&](JsonReader& user) {
        config.userName = user.text("userName", config.userName);
        config.userType = user.integer("userType", 0, config.userType);
        config.pushEnabled = user.flag("pushEnabled", config.pushEnabled);
    });
}

Account readAccount(JsonReader& json, const Config& config) {
    const auto info = boost::make_shared<CAccountInfo>();
    info->brokerType = readBrokerType(json);
    info->brokerId = json.text("brokerId");
    info->accountId = json.text("accountId");
    info->secondaryAccountId = json.text("secondaryAccountId", "");
    info->secondaryAccountTag = json.text("secondaryAccountTag", "");
    // The key that gets the blame depends on the tag: accountId when secondaryAccountTag is empty,
    // otherwise secondaryAccountId.
    json.check(!info->investorId().empty(), info->secondaryAccountTag.empty() ? "accountId" : "secondaryAccountId",
               "must not be empty");
    // getKey() is compared only after all the fields above are set. The new account is not in the
    // list yet, so it cannot match itself.
    json.check(!findIn(config.accounts, [&](const Account& a) { return a.info->getKey() == info->getKey(); }),
               "accountId", "this account is listed twice");
    // Read with number() and not amount(), so a negative balance is accepted.
    return {info, json.number("available", 0)};
}

Group readGroup(JsonReader& json, const Config& config) {
    Group group{json.text("name"), readBrokerType(json), {}};
    // A name may be used once for each broker type, so a futures group and a stock group can share
    // it.
    json.check(!findIn(config.groups,
                       [&](const Group& g) { return g.name == group.name && g.brokerType == group.brokerType; }),
               "name", "this group is listed twice");
    // The two lists run in parallel and must grow together. A member with weight 2 followed by one
    // without a weight gives the weights 2 and 1. A weight of 0 is allowed.
    json.eachObject("members", [&](JsonReader& member) {
        group.members.accounts.push_back(readAccountName(member, config));
        group.members.weights.push_back(member.amount("weight", 1));
    });
    return group;
}

Instrument readInstrument(JsonReader& json, const Config& config) {
    Instrument instrument{json.text("market"), json.text("instrumentCode"), json.amount("tick"), json.amount("price")};
    // The same code may be listed on several markets; only the pair of market and code must be
    // unique.
    json.check(!findInstrument(config, instrument.market, instrument.instrumentCode), "instrumentCode",
               "this instrument is listed twice");
    return instrument;
}

Holding readHolding(JsonReader& json, const Config& config) {
    const AccountPtr account = readAccountName(json, config);
    const std::string market = json.text("market");
    const std::string code = json.text("instrumentCode");
    const Instrument* instrument = findInstrument(config, market, code);
    json.check(instrument, "instrumentCode",
               "there is no instrument \"" + code + "\" on the market \"" + market + "\"");
    // The instrument is copied, so the holding does not depend on the list it was found in. The
    // volume is at least 1, so an empty or short position cannot be configured.
    return {account, *instrument, json.integer("volume", 1)};
}

Portfolio readPortfolio(JsonReader& json, const Config& config) {
    // INT_MIN as the lowest value lets in any int, negative ones too. The number and the text
    // together make up the key, so either may repeat alone.
    Portfolio portfolio{json.integer("keyNumber", INT_MIN), json.text("keyText"), {}};
    const auto hasSameKey = [&](const Portfolio& p) {
        return p.keyNumber == portfolio.keyNumber && p.keyText == portfolio.keyText;
    };
    json.check(!findIn(config.portfolios, hasSameKey), "keyText", "this portfolio is listed twice");
    json.eachObject("positions", [&](JsonReader& item) { portfolio.positions.push_back(readHolding(item, config)); });
    return portfolio;
}

QJsonValue parse(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (document.isNull()) {
        throw std::runtime_error("line " + std::to_string(bytes.left(error.offset).count('\n') + 1) +
                                 ": not valid JSON: " + error.errorString().toStdString());
    }
    // A valid document that is a list becomes a null value here, which readObject then refuses
    // with "must be an object".
    return document.isObject() ? document.object() : QJsonValue();
}

}  // namespace

Config readConfig(const std::string& path) {
    // Stays outside the try block because the message from readFile already names the path, which
    // would otherwise appear twice.
    const QByteArray bytes = readFile(QString::fromStdString(path));
    Config config;
    try {
        JsonReader::readObject(parse(bytes), "", [&](JsonReader& json) {
            const auto readList = [&](const char* key, auto& list, auto readItem) {
                json.eachObject(key, [&](JsonReader& item) { list.push_back(readItem(item, config)); });
            };
            readSettings(json, config);
            // Keep these four in this order: a name that refers to a list not yet read would be
            // refused as unknown.
            readList("accounts", config.accounts, readAccount);
            readList("groups", config.groups, readGroup);
            readList("instruments", config.instruments, readInstrument);
            readList("portfolios", config.portfolios, readPortfolio);
        });
    } catch (const std::runtime_error& failure) {
        throw std::runtime_error(path + ": " + failure.what());
    }
    return config;
}

}  // namespace paper
