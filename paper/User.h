/*
 * Declares the user that the paper host registers: its data is set in the constructor, and the
 * getters only read it.
 */
#pragma once

#include <vector>

#include "host/client/UserConfig.h"
#include "paper/Config.h"

namespace paper {

// The user of the configuration file. An account's name is its investor id. Never changes.
class User : public KD::CUserConfig {
public:
    explicit User(const Config& config);

    const KD::CAccountGroup* getAccountGroup(qzservice::EYBBrokerType brokerType, const QString& name) const override;
    void getAccountsWeights(qzservice::EYBBrokerType brokerType, KD::ESelectedAccountType, const QString& groupName,
                            std::vector<qzservice::AccountPtr>& accounts, std::vector<double>& weights) const override;
    // Yields one account at most, with weight 1.
    void getAccountsWeights(const QString& accountName, std::vector<qzservice::AccountPtr>& accounts,
                            std::vector<double>& weights) const override;
    // A QVector copy shares its data until one side writes, so returning by value is cheap and
    // callers cannot alter the list.
    QVector<boost::shared_ptr<KD::CAccount>> getAccountDatas() const override { return m_accounts; }
    boost::shared_ptr<qzservice::CGetUserInfoResp> getUserInfo() const override { return m_info; }
    KD::CMsgSetting getMsgSetting(int) const override { return {}; }

private:
    // Const also because getAccountGroup hands out pointers into it, which a change to the vector
    // could invalidate.
    const std::vector<Group> m_groups;
    const boost::shared_ptr<qzservice::CGetUserInfoResp> m_info;
    QVector<boost::shared_ptr<KD::CAccount>> m_accounts;
};

}  // namespace paper
