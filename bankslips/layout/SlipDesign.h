#pragma once
// Design data of the four slip layouts: every band, caption, field, rule, cut line and image with
// its place, font and design text. The standard layout is given whole; the other three as the
// elements they lack and the elements they add or place differently.
//
// Units are pixels at 96 per inch relative to the element's band; a font size is the letters'
// height in the same pixels.
#include "platform/common/Namespace.h"

#include <QRect>
#include <QString>

#include <array>
#include <vector>

KW_NS_BEGIN
namespace boleto {

// The slip's four sections, in printing order.
enum class Secao { Entrega, Recibo, Registro, Compensacao };
inline constexpr std::array<Secao, 4> kSecoes{Secao::Entrega, Secao::Recibo, Secao::Registro, Secao::Compensacao};

enum class TipoElemento {
    Texto,      // caption (lbl..., QRLabel...) or field (txt...)
    Memo,       // lines wrapped at blanks inside the box
    LinhaH,     // a rule along the element's top edge
    LinhaV,     // a rule along the element's right edge
    Pontilhada, // the dotted cut line
    Imagem,
};

enum class Alinhamento { L, C, R };

enum OpcaoElemento : unsigned {
    NoOption = 0,
    Boxed = 1,      // frame lines on the left and right sides (the bank-code boxes)
    Justified = 2,  // memo lines justified to both edges
    Stretch = 4,    // the picture fills the frame
    AutoSize = 8,   // the picture at its own size
};

enum class Modelo { Padrao, Caixa, Banestes, SemRegistro };

struct ElementoDesign {
    const char* nome;
    Secao secao;
    TipoElemento tipo;
    QRect geometria;
    int fonte;          // letter height in pixels (0: none)
    bool negrito;
    Alinhamento alinhamento;
    unsigned opcoes;
    const char* texto;  // design text; a memo's lines are separated by "\n"
};

struct ModeloDesign {
    std::vector<ElementoDesign> elementos;  // in the order they are drawn
    std::array<int, 4> alturas{};           // band heights by section
};

// The design of a layout, the differences applied to the standard one.
const ModeloDesign& designDe(Modelo modelo);

}  // namespace boleto
KW_NS_END
