#pragma once

#include <QTemporaryDir>

#include <boost/make_shared.hpp>

#include "paper/Config.h"

namespace test {

// A paper host on a free port, with the futures accounts 9999/1001, 9999/1002 and so on, and rb2705 at 3500.
// Its state lasts as long as this does.
struct PaperConfig : paper::Config {
    explicit PaperConfig(int accountCount) {
        listenAddress = "127.0.0.1:0";
        stateDir = m_folder.path().toStdString();
        tradingDay = "20270104";
        instruments = {{"SHFE", "rb2705", 1, 3500}};
        for (int i = 0; i < accountCount; ++i) {
            const auto account = boost::make_shared<qzservice::CAccountInfo>();
            account->brokerId = "9999";
            account->accountId = userOf(i);
            accounts.push_back({account, 1e6});
        }
    }

    static std::string userOf(int index) { return std::to_string(1001 + index); }

private:
    QTemporaryDir m_folder;
};

}  // namespace test
