/*
 * Answers lookups of accounts and groups from what the constructor took out of the configuration.
 * Groups are found by broker type and name, single accounts by investor id, each by a scan in
 * which the first match wins. A name that matches nothing raises no error: the group pointer is
 * null, and the output lists stay as the caller passed them.
 */
#include "paper/User.h"

#include <boost/make_shared.hpp>

#include "host/utils/Text.h"

using namespace qzservice;

namespace paper {

User::User(const Config& config) : m_groups(config.groups), m_info(boost::make_shared<CGetUserInfoResp>()) {
    userName = WD::sToQs(config.userName);
    userType = config.userType;
    m_info->userInfo = boost::make_shared<CUserInfo>(CUserInfo{config.pushEnabled});
    for (const Account& account : config.accounts) {
        m_accounts.push_back(boost::make_shared<KD::CAccount>(account.info));
    }
}

const KD::CAccountGroup* User::getAccountGroup(EYBBrokerType brokerType, const QString& name) const {
    const std::string wanted = name.toStdString();
    for (const Group& group : m_groups) {
        if (group.brokerType == brokerType && group.name == wanted) {
            // Points into the member list, so it is valid only as long as this user lives.
            return &group.members;
        }
    }
    return nullptr;
}

void User::getAccountsWeights(EYBBrokerType brokerType, KD::ESelectedAccountType, const QString& groupName,
                              std::vector<AccountPtr>& accounts, std::vector<double>& weights) const {
    // The selected account type plays no part in the choice.
    if (const KD::CAccountGroup* group = getAccountGroup(brokerType, groupName)) {
        accounts = group->accounts;
        weights = group->weights;
    }
}

void User::getAccountsWeights(const QString& accountName, std::vector<AccountPtr>& accounts,
                              std::vector<double>& weights) const {
    const std::string wanted = accountName.toStdString();
    for (const auto& account : m_accounts) {
        if (account->info->investorId() == wanted) {
            accounts = {account->info};
            weights = {1.0};
            return;
        }
    }
}

}  // namespace paper
