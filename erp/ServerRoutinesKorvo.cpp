// Routines of the schema KORVO and the session-level functions the dialect calls (SYSDATE, USER,
// UID, sequences, SET ROLE).
#include "erp/PasswordHash.h"
#include "erp/ServerRoutines.h"
#include "platform/data/DatabaseError.h"

#include <QRegularExpression>
#include <QStringList>

KW_NS_BEGIN
namespace erp::routines {

namespace {

using data::DatabaseError;

// Sequence names are compared upper case and without the KORVO prefix ("KORVO.SQ_X" is "SQ_X").
QString sequenceName(const Variant& v)
{
    QString name = v.toString().trimmed().toUpper();
    if (name.startsWith(QLatin1String("KORVO."))) name = name.mid(6);
    return name;
}

[[noreturn]] void noSuchSequence()
{
    throw DatabaseError("ORA-02289: sequence does not exist", 2289);
}

Variant nextValue(ServerContext& ctx, std::span<const Variant> args)
{
    const Variant name = sequenceName(args[0]);
    const auto one = params({name});
    if (ctx.exec("UPDATE main.KW_SEQUENCE SET VALUE = VALUE + INCREMENT_BY WHERE NAME = ?1", one) == 0) noSuchSequence();
    const Variant value = ctx.queryValue("SELECT VALUE FROM main.KW_SEQUENCE WHERE NAME = ?1", one);
    ctx.exec("INSERT OR REPLACE INTO temp.KW_SESSION_SEQUENCE (NAME, VALUE) VALUES (?1, ?2)", params({name, value}));
    return value;
}

Variant currentValue(ServerContext& ctx, std::span<const Variant> args)
{
    const auto one = params({sequenceName(args[0])});
    const Variant value = ctx.queryValue("SELECT VALUE FROM temp.KW_SESSION_SEQUENCE WHERE NAME = ?1", one);
    if (!data::isNull(value)) return value;
    if (data::isNull(ctx.queryValue("SELECT 1 FROM main.KW_SEQUENCE WHERE NAME = ?1", one))) noSuchSequence();
    throw DatabaseError("ORA-08002: sequence CURRVAL is not yet defined in this session", 8002);
}

// SET ROLE role IDENTIFIED BY password. A role with a stored password needs that password; the
// password itself never appears in a message.
Variant setRole(ServerContext& ctx, std::span<const Variant> args)
{
    const QString role = args.empty() ? QString() : args[0].toString().trimmed().toUpper();
    if (role != QLatin1String("KORVO_USER"))
        throw DatabaseError(QStringLiteral("ORA-01919: role '%1' does not exist").arg(role).toStdString(), 1919);
    const Variant stored = ctx.queryValue("SELECT VALUE FROM main.KW_SETTINGS WHERE KEY = ?1", params({rolePasswordKey(role)}));
    if (!data::isNull(stored)) {
        const QStringList parts = stored.toString().split(QLatin1Char(':'));
        const QString given = args.size() > 1 && !data::isNull(args[1]) ? args[1].toString() : QString();
        if (parts.size() != 2 || !verifyPassword(given, parts[0], parts[1]))
            throw DatabaseError(QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role).toStdString(), 1979);
    }
    ctx.exec("UPDATE temp.KW_SESSION SET ROLE_ENABLED = 1");
    return 0;
}

// The rights of the session's user on the current program: the row of the program, else the
// user's row for every program ("*"); no row means allowed.
Variant right(ServerContext& ctx, const char* column)
{
    const std::string sql = std::string("SELECT R.") + column +
        " FROM main.KW_USER_RIGHT R, temp.KW_SESSION S WHERE R.USERNAME = S.USERNAME"
        " AND (R.PROGRAMA = UPPER(COALESCE(S.PROGRAMA, '*')) OR R.PROGRAMA = '*')"
        " ORDER BY CASE WHEN R.PROGRAMA = '*' THEN 1 ELSE 0 END LIMIT 1";
    return ctx.queryValue(sql);
}

// The user text of a raw database message: the first line that is not a call-stack line, with its
// "ORA-nnnnn: " prefixes removed.
Variant errorMessage(ServerContext&, std::span<const Variant> args)
{
    if (data::isNull(args[0])) return {};
    static const QRegularExpression stackLine(QStringLiteral("^ORA-(06512|04088|06510):"));
    static const QRegularExpression prefix(QStringLiteral("^(ORA|PLS)-\\d{5}:\\s*"));
    const QStringList lines = args[0].toString().split(QRegularExpression(QStringLiteral("\r?\n")));
    QString text;
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || stackLine.match(trimmed).hasMatch()) continue;
        text = trimmed;
        break;
    }
    for (auto m = prefix.match(text); m.hasMatch(); m = prefix.match(text)) text = text.mid(m.capturedLength());
    return text;
}

Variant digitsOnly(ServerContext&, std::span<const Variant> args)
{
    if (data::isNull(args[0])) return {};
    QString digits;
    for (const QChar c : args[0].toString())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    if (digits.isEmpty()) return {};
    return digits;
}

void setReplicationMode(ServerContext& ctx, int on)
{
    ctx.exec("UPDATE temp.KW_SESSION SET REPLICATION_MODE = ?1", params({on}));
}

} // namespace

// Session values that stay the same while one statement runs (Oracle, too, reads SYSDATE once per
// statement): flagged deterministic, SQLite computes them once per run instead of once per row.
constexpr bool kOncePerStatement = true;

void addKorvoRoutines(ServerCatalog& c)
{
    c.addFunction("SYSDATE", 0, [](ServerContext& ctx, auto) -> Variant { return serverNow(ctx); }, kOncePerStatement);
    c.addFunction("KW_USER", 0, [](ServerContext& ctx, auto) -> Variant { return sessionUser(ctx); }, kOncePerStatement);
    c.addFunction("KW_UID", 0, [](ServerContext& ctx, auto) { return ctx.queryValue("SELECT USER_ID FROM temp.KW_SESSION"); }, kOncePerStatement);
    c.addFunction("KW_NEXTVAL", 1, nextValue);
    c.addFunction("KW_CURRVAL", 1, currentValue);
    c.addFunction("KW_SET_ROLE", -1, setRole);

    c.addFunction("KORVO.PKG_KORVO.GET_EMPRESA", 0, [](ServerContext& ctx, auto) { return sessionCompany(ctx); }, kOncePerStatement);
    c.addProcedure("KORVO.PKG_KORVO.SET_EMPRESA", 1, [](ServerContext& ctx, std::vector<Variant>& a) {
        ctx.exec("UPDATE temp.KW_SESSION SET CODIGO_EMPRESA = ?1", params({data::isNull(a[0]) ? Variant() : Variant(number(a[0]))}));
    });
    // The program whose rights GET_NO_* answer (a form records its name when it is shown).
    c.addProcedure("KORVO.PKG_KORVO.SET_PROGRAMA", 1, [](ServerContext& ctx, std::vector<Variant>& a) {
        ctx.exec("UPDATE temp.KW_SESSION SET PROGRAMA = UPPER(?1)", params({a[0]}));
    });
    c.addFunction("KORVO.PKG_KORVO.GET_NO_INSERT", 0, [](ServerContext& ctx, auto) { return right(ctx, "NO_INSERT"); });
    c.addFunction("KORVO.PKG_KORVO.GET_NO_UPDATE", 0, [](ServerContext& ctx, auto) { return right(ctx, "NO_UPDATE"); });
    c.addFunction("KORVO.PKG_KORVO.GET_NO_DELETE", 0, [](ServerContext& ctx, auto) { return right(ctx, "NO_DELETE"); });
    c.addFunction("KORVO.PERMISSAO_EMPRESA", 1, [](ServerContext& ctx, std::span<const Variant> a) -> Variant {
        return data::isNull(ctx.queryValue("SELECT 1 FROM main.KW_USER_EMPRESA E, temp.KW_SESSION S"
                                           " WHERE E.USERNAME = S.USERNAME AND E.CODIGO_EMPRESA = ?1", params({number(a[0])}))) ? 0 : 1;
    });
    c.addProcedure("KORVO.SET_NLS_PARAMETERS", 0, [](ServerContext&, std::vector<Variant>&) {
        // Dates and numbers already travel in one fixed form on this engine: nothing to set.
    });
    c.addFunction("KORVO.PKG_ERRO.MENSAGEM_ERRO", 1, errorMessage, true);
    c.addFunction("KORVO.SO_NUMERO", 1, digitsOnly, true);
    c.addProcedure("KORVO.PKG_RPL.ENABLE_REPLICATION_MODE", 0, [](ServerContext& ctx, std::vector<Variant>&) { setReplicationMode(ctx, 1); });
    c.addProcedure("KORVO.PKG_RPL.DISABLE_REPLICATION_MODE", 0, [](ServerContext& ctx, std::vector<Variant>&) { setReplicationMode(ctx, 0); });
}

} // namespace erp::routines
KW_NS_END
