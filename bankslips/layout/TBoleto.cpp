/*
 * Turns a slip design into printable pages. The constructor copies the design into elements of its
 * own, which callers look up by name and change; Preparar then places the active sections on pages
 * and converts their visible elements into report items. Geometry stays in pixels relative to the
 * section until the helpers here convert it to millimetres. Preparar draws from the state at the
 * moment of the call, so texts, pictures and drawing order must be set before it.
 */
#include "bankslips/layout/TBoleto.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

KW_NS_BEGIN
namespace boleto {

namespace {

// The layouts are drawn in a sans-serif of Arial's width: the design's boxes were sized for it.
const QString kFamilia = QStringLiteral("DejaVu Sans");
constexpr int kLarguraLetras = 82;
// A point is 1/72 inch and a design pixel 1/96, so letters 12 pixels high become 9 points.
constexpr double kPontosPorPixel = 72.0 / 96.0;
constexpr double kEspessuraRegua = 25.4 / 96.0;  // one pixel, in millimetres

double mm(double px) { return px / TBoletoLayout::kPixelsPorMm; }
QRectF mm(const QRectF& px) { return {mm(px.left()), mm(px.top()), mm(px.width()), mm(px.height())}; }

report::Font fonteDe(const Elemento& e)
{
    report::Font f;
    f.family = kFamilia;
    f.pointSize = e.fonte * kPontosPorPixel;
    f.bold = e.negrito;
    f.stretch = kLarguraLetras;
    return f;
}

Qt::Alignment alinhamentoDe(const Elemento& e)
{
    Qt::Alignment a = Qt::AlignTop;
    switch (e.alinhamento) {
    case Alinhamento::L: a |= Qt::AlignLeft; break;
    case Alinhamento::C: a |= Qt::AlignHCenter; break;
    case Alinhamento::R: a |= Qt::AlignRight; break;
    }
    // Justify replaces the alignment chosen above instead of joining it, because Qt accepts one
    // horizontal flag at a time.
    if (e.tipo == TipoElemento::Memo && (e.opcoes & Justified))
        a = Qt::AlignTop | Qt::AlignJustify;
    return a;
}

report::PageItem regua(const QPointF& de, const QPointF& ate, Qt::PenStyle estilo = Qt::SolidLine)
{
    report::PageItem item = report::PageItem::line({mm(de.x()), mm(de.y())}, {mm(ate.x()), mm(ate.y())},
                                                   kEspessuraRegua);
    item.penStyle = estilo;
    return item;
}

// The bars of an Interleaved 2 of 5 pattern stretched over the frame: every element is one module
// (narrow) or three (wide) of the frame's width divided by the pattern's modules.
void desenharBarras(std::vector<report::PageItem>& itens, const QString& padrao, const QRectF& frame)
{
    // Pattern "100" counts 3 + 1 + 1 = 5 modules; in a frame 100 pixels wide it gives a bar of 60,
    // a gap of 20 and a bar of 20. The pattern must hold only "0" and "1": another character would
    // be drawn narrow without being counted here, and the bars would overrun the frame.
    const qsizetype modulos = padrao.count(u'0') + 3 * padrao.count(u'1');
    if (modulos == 0)
        return;
    const double modulo = frame.width() / double(modulos);
    double x = frame.left();
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const double largura = (padrao[i] == u'1' ? 3 : 1) * modulo;
        // Even positions are bars and odd ones the gaps between them; a gap draws nothing but
        // still moves x.
        if (i % 2 == 0)
            itens.push_back(report::PageItem::filledRect(mm(QRectF(x, frame.top(), largura, frame.height())), Qt::black));
        x += largura;
    }
}

// Appends in drawing order, so later items cover earlier ones. The origin is the section's top
// left corner on the page, in pixels.
void desenhar(std::vector<report::PageItem>& itens, const Elemento& e, const QPointF& origem)
{
    const QRectF r = QRectF(e.geometria).translated(origem);
    switch (e.tipo) {
    case TipoElemento::Texto:
    case TipoElemento::Memo: {
        // The side lines come before the test for empty text, so a boxed field without a value
        // still shows its frame.
        if (e.opcoes & Boxed) {
            itens.push_back(regua(r.topLeft(), r.bottomLeft()));
            itens.push_back(regua(r.topRight(), r.bottomRight()));
        }
        if (e.texto.isEmpty())
            return;
        report::PageItem item = report::PageItem::textItem(mm(r), e.texto, fonteDe(e), alinhamentoDe(e));
        item.wordWrap = true;
        itens.push_back(std::move(item));
        return;
    }
    case TipoElemento::LinhaH:
        itens.push_back(regua(r.topLeft(), r.topRight()));
        return;
    case TipoElemento::LinhaV:
        itens.push_back(regua(r.topRight(), r.bottomRight()));
        return;
    case TipoElemento::Pontilhada:
        itens.push_back(regua(r.topLeft(), r.topRight(), Qt::DotLine));
        return;
    case TipoElemento::Imagem:
        // A bar pattern takes precedence over a picture; an element with neither draws nothing.
        if (!e.barras.isEmpty()) {
            desenharBarras(itens, e.barras, r);
        } else if (!e.figura.isNull()) {
            report::PageItem item;
            item.kind = report::PageItem::Kind::Image;
            // The pictures are made for their frames, so an auto-sized one fills its frame too.
            item.rect = mm(r);
            item.image = e.figura;
            itens.push_back(std::move(item));
        }
        return;
    }
}

} // namespace

QStringList Elemento::linhas() const
{
    // Splitting an empty text would give one empty line, not an empty list.
    return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
}

TBoletoLayout::TBoletoLayout(Modelo modelo) : modelo_(modelo)
{
    const ModeloDesign& design = designDe(modelo);
    alturas_ = design.alturas;
    elementos_.reserve(design.elementos.size());
    for (const ElementoDesign& d : design.elementos) {
        Elemento e;
        e.nome = QString::fromUtf8(d.nome);
        e.secao = d.secao;
        e.tipo = d.tipo;
        e.geometria = d.geometria;
        e.fonte = d.fonte;
        e.negrito = d.negrito;
        e.alinhamento = d.alinhamento;
        e.opcoes = d.opcoes;
        e.texto = QString::fromUtf8(d.texto);
        e.ordem = proximaOrdem_++;
        elementos_.push_back(std::move(e));
    }
}

// Returns the first element with exactly this name, or null when the layout lacks it, as layouts
// differ in their elements. The pointer leads into elementos_ and lasts only while that vector is
// not reallocated.
Elemento* TBoletoLayout::elemento(const QString& nome)
{
    auto it = std::find_if(elementos_.begin(), elementos_.end(), [&](const Elemento& e) { return e.nome == nome; });
    return it == elementos_.end() ? nullptr : &*it;
}

const Elemento* TBoletoLayout::elemento(const QString& nome) const
{
    return const_cast<TBoletoLayout*>(this)->elemento(nome);
}

void TBoletoLayout::trazerParaFrente(Elemento& e)
{
    e.ordem = proximaOrdem_++;
}

void TBoletoLayout::enviarParaTras(Elemento& e)
{
    const auto menor = std::min_element(elementos_.begin(), elementos_.end(),
                                        [](const Elemento& a, const Elemento& b) { return a.ordem < b.ordem; });
    // One below the lowest order in use, which may be negative: with orders 5, 6 and 7, the last
    // becomes 4.
    e.ordem = menor->ordem - 1;
}

// A section that is off takes no height and keeps its default-built position; Preparar leaves out
// positions with a negative page.
std::vector<PosicaoSecao> TBoletoLayout::paginar() const
{
    std::vector<PosicaoSecao> posicoes(kSecoes.size());
    int pagina = 0;
    int y = kMargemSuperior;
    for (Secao s : kSecoes) {
        if (!secaoAtiva(s))
            continue;
        // A section is never split: one that does not fit starts the next page. The second test
        // keeps a section taller than a page from leaving an empty page before it.
        if (y + altura(s) > kAlturaPagina && y > kMargemSuperior) {
            ++pagina;
            y = kMargemSuperior;
        }
        posicoes[static_cast<std::size_t>(s)] = {pagina, y};
        y += altura(s);
    }
    return posicoes;
}

// Computed afresh by the same pagination Preparar uses, so it matches the drawn pages as long as
// sections and heights do not change in between.
PosicaoSecao TBoletoLayout::posicao(Secao s) const
{
    return paginar()[static_cast<std::size_t>(s)];
}

std::unique_ptr<report::PageDocument> TBoletoLayout::Preparar() const
{
    auto doc = std::make_unique<report::PageDocument>(ReportTitle);
    const std::vector<PosicaoSecao> posicoes = paginar();
    std::vector<const Elemento*> ordenados;
    for (const Elemento& e : elementos_)
        ordenados.push_back(&e);
    // Sorting pointers leaves elementos_ itself untouched; equal orders keep their place in the
    // list.
    std::stable_sort(ordenados.begin(), ordenados.end(), [](const Elemento* a, const Elemento* b) { return a->ordem < b->ordem; });
    for (Secao s : kSecoes) {
        const PosicaoSecao& p = posicoes[static_cast<std::size_t>(s)];
        if (p.pagina < 0)
            continue;
        while (doc->pageCount() <= p.pagina)
            doc->addPage({210, 297});
        auto& itens = doc->pages()[static_cast<std::size_t>(p.pagina)].items;
        for (const Elemento* e : ordenados)
            if (e->secao == s && e->visivel)
                desenhar(itens, *e, QPointF(kMargemEsquerda, p.topo));
    }
    // With no active section the document still gets one blank A4 page, so page 0 exists for
    // whoever renders it.
    if (doc->pageCount() == 0)
        doc->addPage({210, 297});
    return doc;
}

// Draws the bank's name in capitals above a rule, at four times the frame's size so that it stays
// sharp in print.
QImage logotipo(const QString& nomeBanco, const QSize& frame)
{
    constexpr int kEscala = 4;
    QImage img(frame * kEscala, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, kEscala));
    p.drawLine(QPointF(kEscala, img.height() - 2.0 * kEscala), QPointF(img.width() - kEscala, img.height() - 2.0 * kEscala));
    QFont f(kFamilia);
    f.setBold(true);
    f.setPixelSize(std::max(1, img.height() * 11 / 20));
    f.setStretch(kLarguraLetras);
    const QString texto = nomeBanco.toUpper();
    const QFontMetricsF m(f);
    const double largura = m.horizontalAdvance(texto);
    // Shrinks a long name to 95% of the width: in an image 600 wide, an 88 pixel font measuring
    // 800 drops to 62.
    if (largura > img.width() * 0.95)
        f.setPixelSize(std::max(1, int(f.pixelSize() * img.width() * 0.95 / largura)));
    p.setFont(f);
    // The text area ends above the rule: at height 160 it stops at 148, while the rule covers 150
    // to 154.
    p.drawText(QRect(0, 0, img.width(), img.height() - 3 * kEscala), Qt::AlignCenter, texto);
    return img;
}

}  // namespace boleto
KW_NS_END
