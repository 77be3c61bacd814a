/*
 * Carries out the create, sql and set-clock commands against an ERP database file. run picks the
 * command from the first argument and has the rest split into positional arguments and options,
 * which the command function then checks and converts. Bad input is reported by throwing
 * std::invalid_argument from wherever it is noticed, and run alone turns exceptions into messages
 * and exit codes. The sql and set-clock commands work through a ServerSession, while create calls
 * the database builders directly.
 */
#include "tools/erp-db/ErpDbCommands.h"

#include "erp/DemoData.h"
#include "erp/ServerSession.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Variant.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QString>

#include <chrono>
#include <istream>
#include <map>
#include <ostream>

namespace erpdb {

namespace {

namespace erp = kw::erp;
using kw::data::DatabaseError;

const char* const kUsage =
    "usage:\n"
    "  erp-db create FILE [--demo] [--orders N] [--seed S] [--date YYYY-MM-DD] [--passwords-stdin]\n"
    "  erp-db sql FILE \"STATEMENT\" [--user U] [--company N]\n"
    "  erp-db set-clock FILE DAYS\n"
    "The demo users' password and the password of the role KORVO_USER come from the environment\n"
    "(ERP_DB_PASSWORD, ERP_DB_ROLE_PASSWORD) or, with --passwords-stdin, from the first and second\n"
    "line of standard input; never from the command line.\n";

// Positional arguments and "--name value" / "--flag" options of one command line.
struct CommandLine {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    bool has(const std::string& name) const { return options.count(name) != 0; }
    std::string value(const std::string& name, const std::string& fallback) const
    {
        const auto it = options.find(name);
        return it == options.end() ? fallback : it->second;
    }
};

// Options named in flags stand alone and are stored as "1"; any other option takes the next
// argument as its value, even one that itself starts with "--". A repeated option keeps its last
// value. Option names are not checked here, which is why createCommand can still find --password
// and refuse it.
CommandLine parse(const std::vector<std::string>& args, std::initializer_list<const char*> flags)
{
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only a double dash marks an option, so in "set-clock FILE -3" the -3 stays positional
        // and the clock can be moved back.
        if (a.rfind("--", 0) != 0) {
            line.positional.push_back(a);
            continue;
        }
        bool isFlag = false;
        for (const char* f : flags) isFlag = isFlag || a == f;
        if (isFlag) {
            line.options[a] = "1";
        } else if (i + 1 < args.size()) {
            line.options[a] = args[++i];
        } else {
            throw std::invalid_argument("option " + a + " needs a value");
        }
    }
    return line;
}

int toInt(const std::string& text, const char* what)
{
    std::size_t used = 0;
    const long v = std::stol(text, &used);
    // stol stops at the first character it cannot use: "12x" gives 12 with used at 2 of 3
    // characters, and is rejected here. Text with no leading number makes stol itself throw
    // std::invalid_argument.
    if (used != text.size() || v < 0) throw std::invalid_argument(std::string("bad ") + what + ": " + text);
    return static_cast<int>(v);
}

// The demo passwords: from standard input with --passwords-stdin (users' line, then the role's
// line, which may be missing), else from the environment. An empty role password sets none.
void readPasswords(const CommandLine& line, std::istream& in, erp::DemoOptions& options)
{
    if (line.has("--passwords-stdin")) {
        std::string user;
        std::string role;
        if (!std::getline(in, user)) throw std::invalid_argument("--passwords-stdin: no password on standard input");
        // The result is not checked because the role's line is optional; without it role stays
        // empty.
        std::getline(in, role);
        // getline removes only the line feed, so input with Windows line ends would otherwise
        // leave a carriage return in the password.
        for (std::string* text : {&user, &role})
            if (!text->empty() && text->back() == '\r') text->pop_back();
        options.userPassword = QString::fromStdString(user);
        options.rolePassword = QString::fromStdString(role);
        return;
    }
    // An unset variable leaves the user password that DemoOptions started with, whereas the role
    // password is overwritten either way and becomes empty when its variable is unset.
    if (qEnvironmentVariableIsSet("ERP_DB_PASSWORD")) options.userPassword = qEnvironmentVariable("ERP_DB_PASSWORD");
    options.rolePassword = qEnvironmentVariable("ERP_DB_ROLE_PASSWORD");
}

int createCommand(const CommandLine& line, std::istream& in, std::ostream& out)
{
    if (line.positional.size() != 1) throw std::invalid_argument("create needs one FILE");
    for (const char* option : {"--password", "--role-password"})
        if (line.has(option))
            throw std::invalid_argument(std::string(option) + ": passwords are not taken on the command line (any local user can read it)");
    const std::string& path = line.positional[0];
    const auto started = std::chrono::steady_clock::now();
    if (line.has("--demo")) {
        erp::DemoOptions options;
        options.orders = toInt(line.value("--orders", std::to_string(options.orders)), "order count");
        options.seed = static_cast<std::uint32_t>(toInt(line.value("--seed", "1"), "seed"));
        if (line.has("--date")) options.baseDate = QDate::fromString(QString::fromStdString(line.value("--date", "")), Qt::ISODate);
        // QDate::fromString reports unparsable text by returning an invalid date rather than
        // throwing. The test also covers the default date when --date is absent.
        if (!options.baseDate.isValid()) throw std::invalid_argument("bad --date");
        readPasswords(line, in, options);
        const erp::DemoSummary s = erp::createDemoDatabase(path, options);
        out << "demo data: " << s.companies << " companies, " << s.customers << " customers, " << s.products << " products, "
            << s.orders << " orders, " << s.items << " items, " << s.loadLists << " load lists\n";
    } else {
        erp::createDatabase(path);
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    out << "created " << path << " in " << ms << " ms\n";
    return 0;
}

// One value as text: dates (declared DATE) as dd/mm/yyyy[ hh:mm:ss], numbers without trailing zeros.
// One field as text: dates as dd/mm/yyyy[ hh:mm:ss], numbers without trailing zeros.
std::string fieldText(const kw::data::Field& field)
{
    using kw::data::FieldType;
    // A null prints the same as an empty string.
    if (field.isNull()) return {};
    if (kw::data::isDateType(field.dataType())) {
        const QDateTime dt = field.asDateTime();
        // A time of exactly midnight counts as a plain date, so a timestamp at 00:00:00 also
        // prints without its time.
        return dt.toString(dt.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm:ss")).toStdString();
    }
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 prints as 0.3; the 'g' format
    // switches to an exponent for large values, such as 1e+15.
    if (kw::data::isFloatType(field.dataType())) return QString::number(field.asFloat(), 'g', 15).toStdString();
    // Only the plain Blob type is reduced to its size; other blob types fall through and print as
    // text.
    if (kw::data::isBlobType(field.dataType()) && field.dataType() == FieldType::Blob)
        return "<BLOB " + std::to_string(field.asBytes().size()) + " bytes>";
    return field.asString().toStdString();
}

bool returnsRows(const QString& statement)
{
    static const QRegularExpression query(QStringLiteral("^\\s*(/\\*.*?\\*/\\s*)*(SELECT|WITH)\\b"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return query.match(statement).hasMatch();
}

void printRows(kw::data::Query& query, std::ostream& out)
{
    query.open();
    // The header line is written even when the query yields no rows.
    for (int c = 0; c < query.fieldCount(); ++c) out << (c ? "\t" : "") << query.field(c)->fieldName().toStdString();
    out << '\n';
    for (query.first(); !query.eof(); query.next()) {
        for (int c = 0; c < query.fieldCount(); ++c) out << (c ? "\t" : "") << fieldText(*query.field(c));
        out << '\n';
    }
}

// Runs one statement of the ERP's dialect through the dataset layer, on a session of the user.
int sqlCommand(const CommandLine& line, std::ostream& out)
{
    if (line.positional.size() != 2) throw std::invalid_argument("sql needs FILE and one STATEMENT");
    const QString user = QString::fromStdString(line.value("--user", "KORVO"));
    const int company = toInt(line.value("--company", "1"), "company");
    // Declared before database and query so that it is destroyed after them: the database works on
    // the handle taken from this session.
    auto session = erp::ServerSession::open(line.positional[0], user, company);
    kw::data::Database database;
    database.setDatabaseName(QStringLiteral("Data_Base"));
    database.bindHandle(session->handle());
    kw::data::Query query;
    // The query is tied to the database by name, not by pointer, so both must carry the same name.
    query.setDatabaseName(database.databaseName());
    const QString statement = QString::fromStdString(line.positional[1]);
    query.sql().setText(statement);
    if (returnsRows(statement)) {
        printRows(query, out);
    } else {
        query.execSQL();
        out << query.rowsAffected() << " row(s)\n";
    }
    query.close();
    database.close();
    return 0;
}

int setClockCommand(const CommandLine& line, std::ostream& out)
{
    if (line.positional.size() != 2) throw std::invalid_argument("set-clock needs FILE and DAYS");
    std::size_t used = 0;
    const double days = std::stod(line.positional[1], &used);
    // Fractions and negative numbers are accepted, so 0.5 means half a day; trailing text such as
    // "3d" is rejected because stod uses only its first character.
    if (used != line.positional[1].size()) throw std::invalid_argument("bad DAYS: " + line.positional[1]);
    auto session = erp::ServerSession::open(line.positional[0], QStringLiteral("KORVO"));
    erp::setClockOffsetDays(session->db(), days);
    out << "clock offset " << days << " day(s)\n";
    return 0;
}

} // namespace

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    try {
        // The flag list must name the options of create that take no value; a flag left out of it
        // would swallow the argument that follows, such as FILE.
        if (args[0] == "create") return createCommand(parse(rest, {"--demo", "--passwords-stdin"}), in, out);
        if (args[0] == "sql") return sqlCommand(parse(rest, {}), out);
        if (args[0] == "set-clock") return setClockCommand(parse(rest, {}), out);
        err << "unknown command: " << args[0] << '\n' << kUsage;
        return 2;
    } catch (const std::invalid_argument& e) {
        // This handler has to precede the std::exception one, its base class, or usage errors
        // would exit with 1 and no usage text. A number too large for stol or stod throws
        // std::out_of_range and therefore ends in the general handler with exit code 1.
        err << e.what() << '\n' << kUsage;
        return 2;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
}

} // namespace erpdb
