#pragma once
// Command line of erp-host, the stand-in for the ERP's desktop host program.
#include <QSize>
#include <QString>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace host {

struct HostOptions {
    QString database = QStringLiteral("erp.db");   // --db FILE (made with demo data when missing)
    QString user = QStringLiteral("ADMIN");        // --user NAME
    QString library;                               // --lib PATH
    QString entry;                                 // --entry NAME (none: DBSync and LibExit only)
    bool modal = false;                            // --modal
    QString printExport;                           // --print-export NAME: a print export of the certificate screen
    QString out;                                   // --out FILE: its job as FILE.txt and FILE.pdf
    int loadList = 9000001;                        // --load-list N: the load list it prints
    int document = 1;                              // --document N: the document's number
    bool window = false;                           // --window: the screen's window prints it, as often as the user asks
    std::optional<double> clockOffsetDays;         // --clock-offset DAYS
    QString script;                                // --script FILE
    bool offscreen = false;                        // --offscreen
    QSize screen{1366, 768};                       // --screen WxH: the offscreen screen's size
    int timeoutMs = 10000;                         // --timeout SECONDS (per wait of the script; fractions too)
    // --param NAME=VALUE, in the order given; LANGUAGE=1, DEFAULT COMPANY=1, SERVER NAME=the database
    // file's absolute path and USER NAME=the user unless given.
    std::vector<std::pair<QString, QString>> params;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Raises UsageError on a bad or missing argument.
HostOptions parseHostOptions(const std::vector<QString>& args);
const char* hostUsage();

// The offscreen platform's setting for a screen of the options' size ("offscreen:configfile=..."),
// written to the file given.
QByteArray offscreenPlatform(const HostOptions& options, const QString& configFile);

// The value of a session parameter (names compared without regard to case); empty when missing.
QString paramValue(const HostOptions& options, const QString& name);

} // namespace host
