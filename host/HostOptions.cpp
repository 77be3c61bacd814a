/*
 * Turns the command line into a HostOptions in one pass, then checks how the options combine and
 * fills in session parameters that were not given. Bad input leaves as a UsageError, so a caller
 * gets complete options or none. The parameter list keeps its order and may hold a name twice;
 * lookups compare names without regard to case and take the first match. The offscreen setting is
 * built separately from finished options, through a small JSON file.
 */
#include "host/HostOptions.h"

#include <QFile>
#include <QFileInfo>

namespace host {

namespace {

// Tells a parameter given with an empty value from a missing one, which paramValue cannot:
// "--param LANGUAGE=" counts as given and keeps the default away.
bool hasParam(const HostOptions& options, const QString& name)
{
    for (const auto& [n, v] : options.params)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The whole text must be a number with a decimal point, whatever the locale: "1.5" passes, "1,5"
// raises. Callers that need an int cast the result, so "--load-list 12.7" gives 12.
double toNumber(const QString& text, const char* what)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) throw UsageError(std::string("bad ") + what + ": " + text.toStdString());
    return value;
}

} // namespace

const char* hostUsage()
{
    return "usage: erp-host --lib PATH [--db FILE] [--user NAME] [--param NAME=VALUE]... [--entry NAME [--modal]]\n"
           "                [--clock-offset DAYS] [--script FILE [--timeout SECONDS]] [--offscreen [--screen WxH]]\n"
           "                [--print-export NAME --out FILE [--load-list N] [--document N] [--window]]\n";
}

HostOptions parseHostOptions(const std::vector<QString>& args)
{
    HostOptions options;
    bool screenGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Moves the loop's index onto the value, so the next round starts after it. The value is
        // taken as it stands, even when it looks like an option: "--db --user" names a database
        // "--user".
        auto value = [&]() -> QString {
            if (i + 1 >= args.size()) throw UsageError("option " + a.toStdString() + " needs a value");
            return args[++i];
        };
        if (a == u"--db") options.database = value();
        else if (a == u"--user") options.user = value();
        else if (a == u"--lib") options.library = value();
        else if (a == u"--entry") options.entry = value();
        else if (a == u"--modal") options.modal = true;
        else if (a == u"--print-export") options.printExport = value();
        else if (a == u"--out") options.out = value();
        else if (a == u"--load-list") options.loadList = static_cast<int>(toNumber(value(), "load list"));
        else if (a == u"--document") options.document = static_cast<int>(toNumber(value(), "document number"));
        else if (a == u"--window") options.window = true;
        else if (a == u"--clock-offset") options.clockOffsetDays = toNumber(value(), "clock offset");
        else if (a == u"--script") options.script = value();
        else if (a == u"--offscreen") options.offscreen = true;
        else if (a == u"--screen") {
            screenGiven = true;
            const QStringList size = value().split(u'x');
            // Both flags stay false unless there are exactly two parts, so "1000" or "1x2x3" fails
            // the same check as a part that is not a number.
            bool wOk = false, hOk = false;
            if (size.size() == 2) options.screen = QSize(size[0].toInt(&wOk), size[1].toInt(&hOk));
            if (!wOk || !hOk || options.screen.width() < 100 || options.screen.height() < 100) throw UsageError("--screen takes WIDTHxHEIGHT, e.g. 1000x600");
        }
        else if (a == u"--timeout") options.timeoutMs = static_cast<int>(toNumber(value(), "timeout") * 1000);
        else if (a == u"--param") {
            const QString p = value();
            const qsizetype eq = p.indexOf(u'=');
            // Refuses a missing "=" (-1) as well as an empty name (0).
            if (eq <= 0) throw UsageError("--param needs NAME=VALUE: " + p.toStdString());
            // Only the first "=" separates: "A=B=C" gives the name "A" and the value "B=C".
            options.params.emplace_back(p.left(eq), p.mid(eq + 1));
        } else {
            throw UsageError("unknown argument: " + a.toStdString());
        }
    }
    // Checked after the loop, so the options may come in any order.
    if (options.library.isEmpty()) throw UsageError("--lib is required");
    if (screenGiven && !options.offscreen) throw UsageError("--screen needs --offscreen");
    if (options.printExport.isEmpty() != options.out.isEmpty()) throw UsageError("--print-export and --out go together");
    if (options.window && options.printExport.isEmpty()) throw UsageError("--window needs --print-export");
    // Tested in whole milliseconds: 0.0005 seconds is cut to 0 and refused.
    if (options.timeoutMs <= 0) throw UsageError("--timeout must be positive");
    if (!hasParam(options, QStringLiteral("LANGUAGE"))) options.params.emplace_back(QStringLiteral("LANGUAGE"), QStringLiteral("1"));
    if (!hasParam(options, QStringLiteral("DEFAULT COMPANY")))
        options.params.emplace_back(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"));
    // As the ERP's host does: the session names its server (here the database file) and its user,
    // so a library that opens a connection of its own (a login to confirm) finds them.
    if (!hasParam(options, QStringLiteral("SERVER NAME")))
        options.params.emplace_back(QStringLiteral("SERVER NAME"), QFileInfo(options.database).absoluteFilePath());
    if (!hasParam(options, QStringLiteral("USER NAME"))) options.params.emplace_back(QStringLiteral("USER NAME"), options.user);
    return options;
}

QByteArray offscreenPlatform(const HostOptions& options, const QString& configFile)
{
    QFile file(configFile);
    const QByteArray config = QStringLiteral(R"({"screens": [{"name": "offscreen", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96}]})")
                                  .arg(options.screen.width())
                                  .arg(options.screen.height())
                                  .toUtf8();
    // A short write counts as a failure too, so no truncated configuration is handed on.
    if (!file.open(QIODevice::WriteOnly) || file.write(config) != config.size()) throw UsageError("cannot write " + configFile.toStdString());
    return "offscreen:configfile=" + QFile::encodeName(configFile);
}

// The first match wins when a name was given twice.
QString paramValue(const HostOptions& options, const QString& name)
{
    for (const auto& [n, v] : options.params)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    return {};
}

} // namespace host
