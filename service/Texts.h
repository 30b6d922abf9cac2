#pragma once

// What clients and the user read. Programs match on these texts: every byte counts, the full-width punctuation too.

namespace KD::text {

// The `source` of an order.
constexpr char kModelSource[] = "模型指令";
constexpr char kApiSource[] = "交易API";
constexpr char kCtpSource[] = "外部指令";
constexpr char kPortfolioSource[] = "删除投资组合";

// Strategy programs.
constexpr char kModelEmptyGroup[] = "[模型指令] 下单，账号组%1%中没有账号";
constexpr char kModelNoAccount[] = "[模型指令] 下单，账号%1%不存在";
constexpr char kModelSplitFailed[] = "[模型指令]\u3000分单失败：%1%";
constexpr char kModelOrderCreated[] = "[模型指令] 下单，账号组%1%创建任务";
constexpr char kModelStopRemark[] = "模型中止任务";
constexpr char kModelTaskStopped[] = "[模型指令] 撤销任务, 任务编号为%1%";
constexpr char kModelNoTask[] = "[模型指令] 撤销任务, 未找到任务, 任务编号为%1%";
constexpr char kNoAccountForHolding[] = "[模型指令] 取持仓, 账号%1%不存在";
constexpr char kHoldingTotal[] = "[模型指令] 取持仓, 账号组%1%, 合约代码%2%，方向%3%，持仓合计为%4%";
constexpr char kNoAccountForCash[] = "[模型指令] 取权益, 账号%1%不存在";

// Trade-API programs.
constexpr char kApiNoGroup[] = "[交易API指令] 账号组%1%不存在";
constexpr char kApiEmptyGroup[] = "[交易API指令] 账号组%1%中没有账号";
constexpr char kApiSplitFailed[] = "[交易API指令]\u3000分单失败：%1%";
constexpr char kApiOrderCreated[] = "[交易API指令] 下单，账号组%1%创建任务";
constexpr char kApiNotPermitted[] = "[交易API指令] 下单，用户无此权限";
constexpr char kApiCancelRemark[] = "用户%1%交易API撤销指令%2%";
constexpr char kApiNoCommandToCancel[] = "[交易API指令] 撤销指令，指令%1%不存在";
constexpr char kApiNoCommandToQuery[] = "[交易API指令] 指令查询，指令%1%不存在";
constexpr char kApiNoGroupToQuery[] = "[交易API指令] 查询，账号组%1%不存在";
constexpr char kApiEmptyGroupToQuery[] = "[交易API指令] 查询，账号组%1%中没有账号";

// CTP clients.
constexpr char kNotLoggedIn[] = "账号未登录";
constexpr char kCtpNoAccount[] = "[外部指令] 下单，账号%1%不存在";
constexpr char kCtpOrderCreated[] = "[外部指令] 下单，账号%1%创建任务";
constexpr char kCtpNotPermitted[] = "[外部指令] 下单，用户无此权限";
constexpr char kTasksRefused[] = "委托失败";
constexpr char kNoTaskCreated[] = "create task fail";
constexpr char kOrderRefused[] = "委托被拒绝";
constexpr char kOrderCancelled[] = "委托被撤销";
constexpr char kOrderDone[] = "委托已完成";
constexpr char kCtpCancelling[] = "[外部指令] 撤销指令, 指令编号为%1%";
constexpr char kCtpCancelRemark[] = "用户%1%通过透明代理撤销指令%2%";
constexpr char kCtpNoOrderToCancel[] = "[外部指令] 撤销指令, 未找到对应的指令, 任务编号为%1%";
constexpr char kAccountNotFound[] = "未找到账号";
constexpr char kAccountNotInitialized[] = "账号未初始化";

// Every client.
constexpr char kNotSubscribed[] = "no subbed";
constexpr char kNoSuchFunction[] = "webservice has no such function api";
constexpr char kUnhandledException[] = "unhandled exception!";

// The names of the CTP callbacks that pushes are meant for.
constexpr char kOnRtnOrder[] = "OnRtnOrder";
constexpr char kOnRtnTrade[] = "OnRtnTrade";
constexpr char kOnErrRtnOrderInsert[] = "OnErrRtnOrderInsert";
constexpr char kOnErrRtnOrderAction[] = "OnErrRtnOrderAction";

}  // namespace KD::text
