// quinbar-host: runs the gateway on the paper host until it is told to stop.

#include <QCommandLineParser>
#include <QTextCodec>
#include <clocale>
#include <csignal>
#include <iostream>

#include <boost/asio/io_service.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <log4cxx/consoleappender.h>
#include <log4cxx/patternlayout.h>

#include "host/utils/Endpoint.h"
#include "host/utils/Log.h"
#include "paper/PaperHost.h"

namespace {

constexpr char kHelp[] = R"(Usage: quinbar-host --config FILE

Runs the Quinbar trading gateway on a paper host: fixed prices, no broker, no money.
Prints "listening on <ip>:<port>" once it is ready, logs to stderr, and stops on SIGINT or SIGTERM.

  --config FILE  the accounts, instruments and settings, as JSON; examples/host.json shows every key
  -h, --help     this text
)";

// Texts and file names are UTF-8 whatever the environment says; otherwise Chinese is logged as question marks.
void useUtf8() {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
}

void logToStderr(int level) {
    const auto layout = std::make_shared<log4cxx::PatternLayout>("%d{HH:mm:ss.SSS} %-5p %m%n");
    g_QZStdLogger = log4cxx::Logger::getLogger("quinbar");
    g_QZStdLogger->addAppender(
        std::make_shared<log4cxx::ConsoleAppender>(layout, log4cxx::ConsoleAppender::getSystemErr()));
    g_QZStdLogger->setLevel(log4cxx::Level::toLevel(level));
}

// The service would find out too, but only after it has logged its start. Binding without listening admits no client.
void requireFreeAddress(const std::string& address) {
    using boost::asio::ip::tcp;
    std::string ip;
    unsigned short port = 0;
    utils::getIpPort(address, ip, port);
    boost::asio::io_service loop;
    tcp::acceptor probe(loop, tcp::v4());
    probe.set_option(tcp::acceptor::reuse_address(true));
    if (boost::system::error_code error; probe.bind({boost::asio::ip::make_address(ip), port}, error)) {
        throw boost::system::system_error(error, "cannot listen on " + address);
    }
}

void serve(const std::string& configPath) {
    // Blocked before any thread starts, so that only sigwait receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Losing the reader of the log is no reason to drop the clients.
    std::signal(SIGPIPE, SIG_IGN);

    const paper::Config config = paper::readConfig(configPath);
    if (!config.listenAddress.empty()) {
        requireFreeAddress(config.listenAddress);
    }
    logToStderr(config.logLevel);
    const paper::PaperHost host(config);
    std::cout << "listening on " << host.listenAddress() << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
}

int fail(const std::string& problem, int exitCode) {
    std::cerr << "quinbar-host: " << problem << std::endl;
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    useUtf8();
    QStringList arguments;
    std::copy(argv, argv + argc, std::back_inserter(arguments));
    QCommandLineParser parser;
    parser.addOptions({{"config", "", "FILE"}, {{"h", "help"}, ""}});
    if (!parser.parse(arguments)) {
        return fail(parser.errorText().toStdString() + " Try --help.", 2);
    }
    if (parser.isSet("help")) {
        std::cout << kHelp;
        return 0;
    }
    if (!parser.isSet("config") || !parser.positionalArguments().isEmpty()) {
        return fail("expected --config FILE. Try --help.", 2);
    }

    try {
        serve(parser.value("config").toStdString());
    } catch (const std::exception& failure) {
        return fail(failure.what(), 1);
    }
    return 0;
}
