#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwTipos.h"
#include "bankslips/TkwTituloList.h"

#include <QDateTime>
#include <QString>

KW_NS_BEGIN
namespace boleto {

// A collection: one remittance or return file of a bank with its titles. Writing, reading and the
// text report of a collection are the collection-file code's (bankslips/files).
struct TkwCobranca {
    QString NomeArquivo;
    int NumeroArquivo = 0;
    QDateTime DataArquivo;
    TLayoutArquivo LayoutArquivo = TLayoutArquivo::laCNAB400;
    TTipoMovimento TipoMovimento = TTipoMovimento::tmRetorno;
    TkwTituloList Titulos;
};

}  // namespace boleto
KW_NS_END
