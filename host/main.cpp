// erp-host: the stand-in for the ERP's desktop host program (see HostOptions.h for the command line).
#include "host/HostOptions.h"
#include "host/HostRun.h"

#include <QApplication>
#include <QTemporaryDir>

#include <iostream>

int main(int argc, char* argv[])
{
    std::vector<QString> args;
    for (int i = 1; i < argc; ++i) args.push_back(QString::fromLocal8Bit(argv[i]));
    host::HostOptions options;
    try {
        options = host::parseHostOptions(args);
    } catch (const host::UsageError& e) {
        std::cerr << e.what() << '\n' << host::hostUsage();
        return 64;
    }
    // The offscreen platform's screen, of the size asked for; its file lives as long as the run.
    QTemporaryDir screenConfig;
    if (options.offscreen) {
        try {
            qputenv("QT_QPA_PLATFORM", host::offscreenPlatform(options, screenConfig.filePath(QStringLiteral("screen.json"))));
        } catch (const host::UsageError& e) {
            std::cerr << e.what() << '\n';
            return 2;
        }
    }
    QApplication app(argc, argv);
    // Library screens come and go; the host ends when its run is over, not with the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        return host::runHost(options, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << std::endl;
        return 2;
    }
}
