#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <log4cxx/level.h>

#include "host/client/UserConfig.h"

namespace paper {

struct Account {
    qzservice::AccountPtr info;
    double available = 0;
};

struct Group {
    std::string name;
    qzservice::EYBBrokerType brokerType = qzservice::kBrokerFutures;
    KD::CAccountGroup members;
};

struct Instrument {
    std::string market;
    std::string instrumentCode;
    double tick = 0;
    double price = 0;
};

struct Holding {
    qzservice::AccountPtr account;
    Instrument instrument;
    int volume = 0;
};

struct Portfolio {
    int keyNumber = 0;
    std::string keyText;
    std::vector<Holding> positions;
};

// The configuration file, with its references resolved. examples/host.json shows every key.
struct Config {
    // Empty for the gateway's default.
    std::string listenAddress;
    std::string stateDir = "state";
    int logLevel = log4cxx::Level::INFO_INT;
    std::string tradingDay;
    std::chrono::milliseconds quoteInterval{500};
    std::string userName;
    int userType = 90;
    bool pushEnabled = true;
    std::vector<Account> accounts;
    std::vector<Group> groups;
    std::vector<Instrument> instruments;
    std::vector<Portfolio> portfolios;
};

// Throws std::runtime_error with one line that names the file and the key.
Config readConfig(const std::string& path);

}  // namespace paper
