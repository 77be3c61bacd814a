#pragma once
// Internal to erp/: the server routines of each package family register themselves in the ERP's
// catalog (ServerSession.h: serverCatalog()), plus small helpers they share.
#include "platform/data/sqlite/ServerCatalog.h"

#include <QString>

#include <initializer_list>
#include <vector>

KW_NS_BEGIN
namespace erp::routines {

using data::Variant;
using data::sqlite::ServerCatalog;
using data::sqlite::ServerContext;

void addKorvoRoutines(ServerCatalog& catalog);  // KORVO: clock, user, sequences, role, PKG_KORVO, PKG_ERRO ...
void addVenRoutines(ServerCatalog& catalog);    // KORVO_VEN: orders, items, price tables, discounts
void addFinRoutines(ServerCatalog& catalog);    // KORVO_FIN: customers, billing species, due dates
void addOtherRoutines(ServerCatalog& catalog);  // KORVO_FIS, KORVO_MAT, KORVO_FRO, KORVO_PCP, SYS

// Argument list for ServerContext queries.
inline std::vector<Variant> params(std::initializer_list<Variant> values) { return values; }
// A number argument; null (or not a number) gives the fallback.
double number(const Variant& v, double fallback = 0.0);
// The server clock (day number) of this connection: machine clock plus the settings' offset.
double serverNow(ServerContext& ctx);
// The session's user name (upper case) and company (null when none was selected).
QString sessionUser(ServerContext& ctx);
Variant sessionCompany(ServerContext& ctx);
// Raises an application error as the ERP's packages do ("ORA-20001: text").
[[noreturn]] void raiseApplicationError(int code, const QString& text);

} // namespace erp::routines
KW_NS_END
