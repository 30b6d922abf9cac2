#include "service/MessageWindow.h"

#include "service/Host.h"

namespace KD {
namespace {

constexpr int kMessageType = 1;
constexpr int kMessageLevel = 1;

void show(const std::string& text, bool isError) {
    const CMsgSetting setting = host::userConfig().getMsgSetting(kMessageType);
    host::messageWindow().showMsg(kMessageType, kMessageLevel, setting.showInList, setting.showPopup, text, {},
                                  isError);
}

}  // namespace

void inform(const std::string& text) {
    show(text, false);
}

bool fail(utils::QZError& error, int id, std::string text) {
    error.setErrorId(id);
    error.setErrorMsg(std::move(text));
    return kAnswerNow;
}

bool refuse(utils::QZError& error, int id, std::string text) {
    show(text, true);
    return fail(error, id, std::move(text));
}

}  // namespace KD
