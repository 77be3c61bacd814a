// The session-parameter hand-over of unit U_KORVO: the host leaves the connection parameters in
// its session table before binding a library; they are read once and removed.
#include "shell/U_KORVO.h"

#include "shell/LibraryQuery.h"

#include "platform/data/Field.h"

#include <QStringList>

KW_NS_BEGIN

QString LeParametrosSessao()
{
    auto query = libraryQuery(QStringLiteral(
        "SELECT * FROM KORVO.KORVO_SESSION WHERE NAME LIKE '*BDE*%' ORDER BY N_VALUE"));
    query->open();
    QStringList lines;
    for (query->first(); !query->eof(); query->next()) {
        const QString name = query->fieldByName(QStringLiteral("NAME"))->asString().remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        lines << name + u'=' + query->fieldByName(QStringLiteral("C_VALUE"))->asString();
    }
    query->close();
    executeOnLibraryDatabase(QStringLiteral("DELETE FROM KORVO.KORVO_SESSION WHERE NAME LIKE '*BDE*%'"));
    return lines.join(QStringLiteral("\r\n"));
}

KW_NS_END
