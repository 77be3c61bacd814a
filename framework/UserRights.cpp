/*
 * Reads three flags in one SELECT from dual, with NVL turning a null answer into 0, and compares
 * each with 1.
 */
#include "framework/UserRights.h"

#include "platform/data/Query.h"

KW_NS_BEGIN

UserRights readUserRights()
{
    data::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.sql().setText(QStringLiteral("SELECT NVL(korvo.pkg_korvo.get_NO_INSERT, 0) NO_INSERT,\n"
                                   "       NVL(korvo.pkg_korvo.get_NO_UPDATE, 0) NO_UPDATE,\n"
                                   "       NVL(korvo.pkg_korvo.get_NO_DELETE, 0) NO_DELETE\n"
                                   "  FROM dual"));
    q.open();
    const auto forbidden = [&](const char* column) { return q.fieldByName(QString::fromLatin1(column))->asFloat() == 1.0; };
    // Filled by position, so the order must follow the members of UserRights: insert, update,
    // delete.
    return {forbidden("NO_INSERT"), forbidden("NO_UPDATE"), forbidden("NO_DELETE")};
}

KW_NS_END
