#pragma once

#include <QString>
#include <QVector>
#include <memory>
#include <utility>
#include <vector>

#include "host/data/Orders.h"
#include "host/utils/Singleton.h"

namespace qzservice {

struct CUserInfo {
    // Switches the gateway's record and raw pushes on.
    bool pushEnabled = false;
};

struct CGetUserInfoResp {
    boost::shared_ptr<CUserInfo> userInfo;
};

}  // namespace qzservice

namespace KD {

enum ESelectedAccountType : int { kAllAccounts = 0 };

// One of the user's accounts.
struct CAccount : qzservice::Record<502> {
    explicit CAccount(qzservice::AccountPtr account) : info(std::move(account)) {}
    std::string getKey() const override { return info->getKey(); }

    qzservice::AccountPtr info;
};

struct CAccountGroup {
    // Parallel lists.
    std::vector<qzservice::AccountPtr> accounts;
    std::vector<double> weights;
};

// Where the message window shows a kind of message.
struct CMsgSetting {
    bool showInList = true;
    bool showPopup = false;
};

// The user's accounts, groups, rights and settings. Any thread may read it.
class CUserConfig {
public:
    virtual ~CUserConfig() = default;

    // Null when the user has no such group.
    virtual const CAccountGroup* getAccountGroup(qzservice::EYBBrokerType brokerType, const QString& name) const = 0;
    // The accounts of a group and their weights, as parallel lists.
    virtual void getAccountsWeights(qzservice::EYBBrokerType brokerType, ESelectedAccountType selection,
                                    const QString& groupName, std::vector<qzservice::AccountPtr>& accounts,
                                    std::vector<double>& weights) const = 0;
    // The same for the one account of that name; nothing when there is none.
    virtual void getAccountsWeights(const QString& accountName, std::vector<qzservice::AccountPtr>& accounts,
                                    std::vector<double>& weights) const = 0;
    virtual QVector<boost::shared_ptr<CAccount>> getAccountDatas() const = 0;
    // May be empty.
    virtual boost::shared_ptr<qzservice::CGetUserInfoResp> getUserInfo() const = 0;
    virtual CMsgSetting getMsgSetting(int messageType) const = 0;

    QString userName;
    // Decides whether the user may trade, and by which route.
    int userType = 0;
    qzservice::COrderSetting orderSetting;
};

class CUserManager : public utils::CManualSingletonT<CUserManager> {
public:
    explicit CUserManager(std::shared_ptr<CUserConfig> config) : m_config(std::move(config)) {}
    CUserConfig* getUserConfig() const { return m_config.get(); }

private:
    const std::shared_ptr<CUserConfig> m_config;
};

// Null while the host has no user.
inline CUserConfig* getUserConfig() {
    const CUserManager* manager = CUserManager::instance();
    return manager ? manager->getUserConfig() : nullptr;
}

}  // namespace KD
