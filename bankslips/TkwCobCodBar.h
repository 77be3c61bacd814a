#pragma once
#include "platform/common/Namespace.h"

#include <QImage>
#include <QString>

KW_NS_BEGIN
namespace boleto {

// A slip's bar code: the 44 digits, the digitable line derived from them and the Interleaved 2 of 5
// picture.
class TkwCobCodBar {
public:
    TkwCobCodBar() = default;
    explicit TkwCobCodBar(QString codigo) : Codigo(std::move(codigo)) {}

    QString Codigo;

    // The 47-digit line a payer types, written in five groups (54 characters for a 44-digit code).
    QString LinhaDigitavel() const;
    // The bars and spaces as narrow "0" / wide "1", with start and stop codes; "Erro" when the code
    // holds a non-digit.
    QString PadraoBarras() const;
    // The bars drawn one pixel per narrow element and three per wide one, height pixels high;
    // a null image when the pattern is "Erro".
    QImage Imagem(int height = 50) const;
};

}  // namespace boleto
KW_NS_END
