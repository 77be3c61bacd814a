#pragma once
// A slip layout as one output operation uses it: the elements of its design, which the title's fill
// routine rewrites, hides, moves or brings to the front, and the four sections switched on or off.
// Prepare lays the sections out on A4 pages, each directly below the previous one; a section that
// does not fit in what is left of a page starts the next page (all four sections on are taller than
// one page).
#include "bankslips/layout/SlipDesign.h"
#include "platform/report/PageDocument.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

KW_NS_BEGIN
namespace boleto {

struct Elemento {
    QString nome;
    Secao secao = Secao::Recibo;
    TipoElemento tipo = TipoElemento::Texto;
    QRect geometria;
    double fonte = 0;       // letter height in pixels
    bool negrito = false;
    Alinhamento alinhamento = Alinhamento::L;
    unsigned opcoes = NoOption;
    QString texto;          // a memo's lines separated by "\n"
    bool visivel = true;
    QImage figura;          // images: the picture shown (none: nothing drawn)
    QString barras;         // the bar-code image: narrow "0" / wide "1" elements, bar first
    int ordem = 0;          // drawing order within the section (higher over lower)

    QStringList linhas() const;
    void setLinhas(const QStringList& linhas) { texto = linhas.join(QLatin1Char('\n')); }
};

// Where a section landed on the prepared pages.
struct PosicaoSecao {
    int pagina = -1;   // 0-based; -1 when the section is off
    int topo = 0;      // pixels from the page's top edge
};

class TBoletoLayout {
public:
    explicit TBoletoLayout(Modelo modelo);
    virtual ~TBoletoLayout() = default;
    TBoletoLayout(const TBoletoLayout&) = delete;
    TBoletoLayout& operator=(const TBoletoLayout&) = delete;

    Modelo modelo() const { return modelo_; }

    // The report's title: the print job's name and the preview's caption.
    QString ReportTitle;
    // The printer it prints on (empty: the default printer).
    QString Impressora;

    // The element of that name; null when this layout has none (the fill rules of the four layouts
    // are shared, and a layout lacks what it does not print).
    Elemento* elemento(const QString& nome);
    const Elemento* elemento(const QString& nome) const;
    std::vector<Elemento>& elementos() { return elementos_; }
    const std::vector<Elemento>& elementos() const { return elementos_; }

    bool secaoAtiva(Secao s) const { return ativa_[static_cast<std::size_t>(s)]; }
    void setSecaoAtiva(Secao s, bool ativa) { ativa_[static_cast<std::size_t>(s)] = ativa; }
    int altura(Secao s) const { return alturas_[static_cast<std::size_t>(s)]; }

    void trazerParaFrente(Elemento& e);
    void enviarParaTras(Elemento& e);

    // The pages of the slip as they print.
    std::unique_ptr<report::PageDocument> Preparar() const;
    PosicaoSecao posicao(Secao s) const;

    // Page geometry in the design's pixels (96 per inch).
    static constexpr double kPixelsPorMm = 96.0 / 25.4;
    static constexpr int kMargemSuperior = 19;   // 5.0 mm
    static constexpr int kMargemEsquerda = 38;   // 10.0 mm
    static constexpr int kLarguraPagina = 794;   // A4 portrait
    static constexpr int kAlturaPagina = 1123;

private:
    std::vector<PosicaoSecao> paginar() const;

    Modelo modelo_;
    std::vector<Elemento> elementos_;
    std::array<bool, 4> ativa_{true, true, true, true};
    std::array<int, 4> alturas_{};
    int proximaOrdem_ = 0;
};

// The four layouts. The standard one serves every bank not served by another.
class TBoleto : public TBoletoLayout {
public:
    TBoleto() : TBoletoLayout(Modelo::Padrao) {}
};
class TBoleto104 : public TBoletoLayout {
public:
    TBoleto104() : TBoletoLayout(Modelo::Caixa) {}
};
class TBoleto021 : public TBoletoLayout {
public:
    TBoleto021() : TBoletoLayout(Modelo::Banestes) {}
};
class TBoletoSemRegistro : public TBoletoLayout {
public:
    TBoletoSemRegistro() : TBoletoLayout(Modelo::SemRegistro) {}
};

// A stand-in bank logo for a frame: the bank's name in bold capitals inside a rule, white ground.
QImage logotipo(const QString& nomeBanco, const QSize& frame);

}  // namespace boleto
KW_NS_END
