// The slip's outputs: preview, print, PDF file and pictures.
#include "bankslips/layout/TBoleto.h"
#include "bankslips/layout/TF_PreviewBoleto.h"

#include "bankslips/BoletoError.h"
#include "bankslips/TkwTitulo.h"
#include "platform/report/PrinterDialog.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>

KW_NS_BEGIN
namespace boleto {

namespace {

constexpr double kTelaDpi = 96;

// Letters and digits only: title data never brings a separator, a ".." or a character a file name
// cannot hold into the path.
QString paraNomeArquivo(const QString& texto)
{
    QString limpo;
    for (QChar c : texto)
        if (c.unicode() < 128 && c.isLetterOrNumber())
            limpo += c;
    return limpo;
}

// "Tit" + nosso número + document number + the digits of the date and time; a file of that name
// already there (a second PDF of the title in the same second) gets "_2", "_3", ... The file is
// created here, so no other writer takes the same name between the choice and the writing.
QString NomeArquivoPDF(const TkwTitulo& titulo, const QString& pasta)
{
    QString digitos = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    const QString base = QStringLiteral("Tit") + paraNomeArquivo(titulo.NossoNumero) +
                         paraNomeArquivo(titulo.NumeroDocumento) + digitos;
    for (int n = 1;; ++n) {
        const QString nome = base + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + QStringLiteral(".pdf");
        QFile arquivo(QDir(pasta).filePath(nome));
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return arquivo.fileName();
        if (!arquivo.exists())
            throw BoletoError(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(arquivo.fileName(), arquivo.errorString()));
    }
}

// The first printer whose name holds "PDF" becomes the layout's; none leaves it as it was.
void SelecionarImpressoraPDF(TBoletoLayout& layout)
{
    for (const QString& nome : report::printerDialog().printerNames())
        if (nome.toUpper().contains(QStringLiteral("PDF"))) {
            layout.Impressora = nome;
            return;
        }
}

void imprimir(const TBoletoLayout& layout, const report::PageSource& paginas)
{
    QPrinter printer(QPrinter::HighResolution);
    if (report::printerDialog().usePrinter(printer, layout.Impressora))
        report::printPages(paginas, printer);
}

void visualizar(const TBoletoLayout& layout, std::shared_ptr<const report::PageSource> paginas)
{
    const std::unique_ptr<TF_PreviewBoleto, void (*)(TF_PreviewBoleto*)> form(
        ui::Form::create<TF_PreviewBoleto>(), [](TF_PreviewBoleto* f) { f->release(); });
    form->setWindowTitle(layout.ReportTitle);
    form->Execute([paginas] { return paginas; });
}

} // namespace

std::unique_ptr<TBoletoLayout> TkwTitulo::MontarLayout(bool padrao)
{
    const QString banco = CodigoBanco();
    if (!padrao && banco == u"399" && CobrancaRegistrada == 0) {
        auto layout = std::make_unique<TBoletoSemRegistro>();
        MontarBoletoSemRegistro(*layout);
        return layout;
    }
    if (!padrao && banco == u"104") {
        auto layout = std::make_unique<TBoleto104>();
        MontarBoleto104(*layout);
        return layout;
    }
    if (!padrao && banco == u"021") {
        auto layout = std::make_unique<TBoleto021>();
        MontarBoleto021(*layout);
        return layout;
    }
    auto layout = std::make_unique<TBoleto>();
    MontarBoleto(*layout);
    return layout;
}

void TkwTitulo::Visualizar()
{
    const std::unique_ptr<TBoletoLayout> layout = MontarLayout();
    visualizar(*layout, layout->Preparar());
}

void TkwTitulo::Imprimir()
{
    const std::unique_ptr<TBoletoLayout> layout = MontarLayout();
    imprimir(*layout, *layout->Preparar());
}

QString TkwTitulo::GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao)
{
    const std::unique_ptr<TBoletoLayout> layout = MontarLayout();
    MensagemInstrucao.clear();
    if (const Elemento* memo = layout->elemento(QStringLiteral("txtInstrucoes")))
        MensagemInstrucao = memo->linhas();
    if (OrigemGeracao != u"A")
        SelecionarImpressoraPDF(*layout);
    const std::shared_ptr<const report::PageDocument> paginas = layout->Preparar();
    const QString caminho = NomeArquivoPDF(*this, QDir::tempPath());
    try {
        report::writePdf(*paginas, caminho);
    } catch (...) {
        QFile::remove(caminho);
        throw;
    }
    if (Operacao.startsWith(u'I'))
        imprimir(*layout, *paginas);
    else if (Operacao.startsWith(u'V'))
        visualizar(*layout, paginas);
    return caminho;
}

QImage TkwTitulo::ImagemBoleto()
{
    const std::unique_ptr<TBoletoLayout> layout = MontarLayout(true);
    return report::renderPage(*layout->Preparar(), 0, kTelaDpi)
        .convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
}

QImage TkwTitulo::ImagemFichaCompensacao()
{
    // The cut starts a little above the compensation slip wherever the sections before it put it,
    // and runs to the page's foot (or a little below the slip when the page goes on).
    constexpr int kAcima = 5;
    constexpr int kAbaixo = 20;
    constexpr int kEsquerda = 35;
    constexpr int kLargura = 727;
    const std::unique_ptr<TBoletoLayout> layout = MontarLayout(true);
    const PosicaoSecao c = layout->posicao(Secao::Compensacao);
    const QImage pagina = report::renderPage(*layout->Preparar(), c.pagina, kTelaDpi)
                              .convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    const int topo = std::max(0, c.topo - kAcima);
    const int pe = std::min(pagina.height(), c.topo + layout->altura(Secao::Compensacao) + kAbaixo);
    return pagina.copy(kEsquerda, topo, kLargura, pe - topo)
        .scaled(pagina.width(), pe - topo + 1, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace boleto
KW_NS_END
