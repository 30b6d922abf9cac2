// Takes each input as the bytes that one client sends, through framing, decoding and the operations, on the paper host
// with every log line formatted. Whatever the gateway sends back must be well-formed.

#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>
#include <optional>

#include <boost/make_shared.hpp>
#include <log4cxx/fileappender.h>
#include <log4cxx/patternlayout.h>

#include "host/client/UserConfig.h"
#include "host/net/FrameReader.h"
#include "paper/PaperHost.h"
#include "service/QuinbarService.h"

namespace {

// A host keeps every order and grows slower with them, so it is replaced after this many inputs.
constexpr int kInputsPerHost = 200;

class Gateway {
public:
    Gateway() {
        std::setlocale(LC_CTYPE, "C.UTF-8");
        g_QZStdLogger = log4cxx::Logger::getLogger("fuzz");
        g_QZStdLogger->addAppender(
            std::make_shared<log4cxx::FileAppender>(std::make_shared<log4cxx::PatternLayout>("%m%n"), "/dev/null"));
        m_config.listenAddress = "127.0.0.1:0";
        m_config.stateDir = m_state.path().toStdString();
        m_processor.registerFunc("quinbarservice", [](const auto&... request) {
            return KD::CQuinbarService::instance()->cbQuinbarService(request...);
        });
    }

    void serve(std::string_view bytes) {
        if (m_inputs++ % kInputsPerHost == 0) {
            m_host.emplace(m_config);
        }
        // Both order routes.
        KD::getUserConfig()->userType = bytes.size() % 2 ? 200 : 90;

        const auto connection = boost::make_shared<net::NetConnection>("peer", "local");
        try {
            forEachFrame(bytes, [&](const bson::BSONObj& request) { m_processor.process(request, connection); });
        } catch (const net::ProtocolError&) {
            // The server closes the connection.
        }
        const std::string sent = connection->close();
        KD::CQuinbarService::instance()->onError(connection);
        checkWellFormed(sent);
    }

private:
    template <class Take>
    static void forEachFrame(std::string_view bytes, Take take) {
        for (net::FrameReader reader; !bytes.empty();) {
            const std::size_t count =
                boost::asio::buffer_copy(reader.prepare(), boost::asio::buffer(bytes.data(), bytes.size()));
            reader.commit(count);
            bytes.remove_prefix(count);
            while (const auto frame = reader.next()) {
                take(*frame);
            }
        }
    }

    static void checkWellFormed(std::string_view messages) {
        while (!messages.empty()) {
            const std::string_view message = messages.substr(0, mongo::ConstDataView(messages.data()).readLE<int>());
            if (!utils::isValidBson(message)) {
                std::abort();
            }
            messages.remove_prefix(message.size());
        }
    }

    QTemporaryDir m_state;
    paper::Config m_config = paper::readConfig(EXAMPLE_CONFIG);
    net::RPCRequestProcessor m_processor;
    std::optional<paper::PaperHost> m_host;
    int m_inputs = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Gateway gateway;
    gateway.serve({reinterpret_cast<const char*>(data), size});
    return 0;
}
