/*
 * Builds the catalog of server routines and holds the helpers that the routine families share for
 * arguments, clock and session. The first call of serverCatalog runs the four add functions; later
 * calls get the same object.
 */
#include "erp/ServerRoutines.h"

#include "erp/ServerSession.h"
#include "platform/data/DatabaseError.h"

#include <cmath>

KW_NS_BEGIN
namespace erp {

const data::sqlite::ServerCatalog& serverCatalog()
{
    static const data::sqlite::ServerCatalog catalog = [] {
        data::sqlite::ServerCatalog c;
        routines::addKorvoRoutines(c);
        routines::addVenRoutines(c);
        routines::addFinRoutines(c);
        routines::addOtherRoutines(c);
        return c;
    }();
    return catalog;
}

namespace routines {

double number(const Variant& v, double fallback)
{
    if (data::isNull(v)) return fallback;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // An infinity or NaN also gives the fallback, so neither reaches a query.
    return ok && std::isfinite(d) ? d : fallback;
}

double serverNow(ServerContext& ctx)
{
    return data::dayNumberFromDateTime(QDateTime::currentDateTime()) + clockOffsetDays(ctx.db());
}

QString sessionUser(ServerContext& ctx)
{
    return ctx.queryValue("SELECT USERNAME FROM temp.KW_SESSION").toString();
}

Variant sessionCompany(ServerContext& ctx)
{
    return ctx.queryValue("SELECT CODIGO_EMPRESA FROM temp.KW_SESSION");
}

void raiseApplicationError(int code, const QString& text)
{
    // Callers pass the code negative: -20001 gives "ORA-20001: ..." and error number 20001.
    throw data::DatabaseError(QStringLiteral("ORA-%1: %2").arg(-code).arg(text).toStdString(), -code);
}

} // namespace routines
} // namespace erp
KW_NS_END
