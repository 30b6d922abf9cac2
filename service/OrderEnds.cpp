// Tells a CTP client, once, how its order ended. Whoever takes the order out of its table sends the push.

#include "ctp/Conversion.h"
#include "service/Containers.h"
#include "service/CtpBsonWriter.h"
#include "service/MessageWindow.h"
#include "service/QuinbarService.h"

using namespace qzservice;

namespace KD {
namespace {

std::string orderStatusText(const EOrderCommandStatus& status) {
    switch (status) {
        case kCommandRefused:
            return text::kOrderRefused;
        case kCommandCancelled:
        case kCommandStopped:
            return text::kOrderCancelled;
        case kCommandDone:
            return text::kOrderDone;
        default:
            return {};
    }
}

}  // namespace

void CQuinbarService::onUpdateCommand(DataPtr record) {
    const auto command = boost::dynamic_pointer_cast<COrderCommand>(record);
    if (!command) {
        return;
    }
    boost::shared_lock reading(m_mutex);
    const OrderInfoPtr order = findOrDefault(m_commandOrders, command->commandId);
    reading.unlock();
    if (!order || !COrderCommandHelper::isEnd(command->status)) {
        return;
    }

    boost::unique_lock writing(m_mutex);
    const bool removed = eraseKey(m_commandOrders, command->commandId);
    writing.unlock();
    if (removed) {
        sendOrderErrorToDll(order->request, orderStatusText(command->status), order->connection);
    }
}

void CQuinbarService::onUpdateTask(DataPtr record) {
    const auto task = boost::dynamic_pointer_cast<CTaskDetail>(record);
    if (!task || !task->taskInfo || task->taskInfo->remark.empty() || task->status < CTaskDetail::kEnded) {
        return;
    }
    boost::unique_lock writing(m_mutex);
    const OrderInfoPtr order = findOrDefault(m_taskOrders, task->taskInfo->remark);
    eraseKey(m_taskOrders, task->taskInfo->remark);
    writing.unlock();
    if (order) {
        sendOrderErrorToDll(order->request, task->message, order->connection);
    }
}

// Clients rely on this "error" for every end, that of a completed order too.
void CQuinbarService::sendOrderErrorToDll(bson::BSONObj request, const std::string& text, ConnectionPtr connection) {
    CThostFtdcRspInfoField info{};
    info.ErrorID = ErrorId::OrderEnded;
    ctp::assign(info.ErrorMsg, text);
    push_pushRaw("", text::kOnErrRtnOrderInsert, request, toErrorDocument(info), 0, true, connection, 0);
}

}  // namespace KD
