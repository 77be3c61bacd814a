#pragma once
// The text print job of fixed-pitch printers (continuous forms, pre-printed certificates): texts
// placed at a line and column of the current page, pages started by the caller. Every call is
// recorded as it comes; the job renders to a character grid (text, one page after the other) and,
// as a page source, to the preview, the printer and PDF in a monospace font.
//
// A call whose line is below 1 or at 1000 or above, or whose column is below 1, beyond the job's
// columns or at 1000 or above, prints nothing: it is recorded as skipped and reported to OnErro,
// and the job goes on. Lines beyond the page length are accepted. Text running past the last column
// is cut there; a later text over an earlier one replaces the letters it covers. A page printed
// below its length grows to the lowest line printed, in the grid and on the sheet alike.
//
// Lines and columns are those of the page, in its lines an inch and its default pitch; a call's
// style only sizes its letters. On the sheet a call starts at its column and its letters take the
// width of its own pitch; the character grid holds one letter a column whatever the pitch.
#include "platform/report/PageDocument.h"
#include "platform/report/RDprint.h"

#include <QString>

#include <functional>
#include <vector>

KW_NS_BEGIN
namespace report {

// Letter styles of a call, as a set (bit n = 1 << n).
enum TipoFonte : unsigned {
    negrito = 1u << 0,
    italico = 1u << 1,
    sublinhado = 1u << 2,
    expandido = 1u << 3,
    normal = 1u << 4,
    comp12 = 1u << 5,
    comp17 = 1u << 6,
    comp20 = 1u << 7,
    comp15 = 1u << 8,
};
using TiposFonte = unsigned;

using LinhasPorPolegada = ::hostapi::LinhasPorPolegada;
using TamanhoFonte = ::hostapi::TamanhoFonte;

double charsPerInch(TamanhoFonte size);

class TextPrintJob : public PageSource, public ::hostapi::RDprint {
public:
    struct Call {
        int page = 1;        // 1-based page of the job
        int line = 0;
        int column = 0;
        QString text;
        TiposFonte styles = 0;
        double cpi = 10;     // letters an inch the call prints with
        bool rightAligned = false;  // the text ends at the column
        bool skipped = false;
    };

    TextPrintJob();

    // Page set-up; changes apply to the calls that follow, and to the page's size until its first call.
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    LinhasPorPolegada TamanhoQteLPP = LinhasPorPolegada::Seis;
    TamanhoFonte FonteTamanhoPadrao = TamanhoFonte::S10cpp;
    // Accented letters printed without their accents (for printers without them).
    bool transliterate = false;
    QString Titulo;

    // Starts the job on page 1 (forgetting any earlier one); Fechar ends it. Calls outside an open
    // job open it.
    void Abrir();
    void Fechar();
    bool aberto() const { return open_; }

    // Text at line and column with a style set; a set without a size takes the default size.
    void ImpF(int line, int column, const QString& text, TiposFonte styles, const QColor& color = {}) override;
    // Text with the default style set.
    void Imp(int line, int column, const QString& text, const QColor& color = {}) override;
    // Text right-aligned so that its last letter is at the column.
    void ImpD(int line, int column, const QString& text, TiposFonte styles = 0, const QColor& color = {});
    void Novapagina() override;

    // The page set-up as the shared interface reaches it.
    int GetTamanhoQteLinhas() const override { return TamanhoQteLinhas; }
    void SetTamanhoQteLinhas(int lines) override { TamanhoQteLinhas = lines; }
    int GetTamanhoQteColunas() const override { return TamanhoQteColunas; }
    void SetTamanhoQteColunas(int columns) override { TamanhoQteColunas = columns; }
    LinhasPorPolegada GetTamanhoQteLPP() const override { return TamanhoQteLPP; }
    void SetTamanhoQteLPP(LinhasPorPolegada lpp) override { TamanhoQteLPP = lpp; }
    TamanhoFonte GetFonteTamanhoPadrao() const override { return FonteTamanhoPadrao; }
    void SetFonteTamanhoPadrao(TamanhoFonte size) override { FonteTamanhoPadrao = size; }

    // Every call of the job, skipped ones included, in order.
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> skippedCalls() const;
    int currentPage() const { return page_; }

    // Receives the skipped calls.
    std::function<void(const Call&)> OnErro;

    // The character grid: each page as TamanhoQteLinhas lines (more when a call went beyond),
    // trailing blanks removed, pages separated by a form feed line ("\f\n").
    QString renderText() const;
    // One page's lines (1-based page).
    QStringList pageLines(int page) const;

    int pageCount() const override { return open_ || !calls_.empty() ? page_ : 0; }
    QSizeF pageSizeMm(int page) const override;
    void paintPage(QPainter& painter, int page, double dotsPerMm) const override;
    QString title() const override { return Titulo; }

private:
    void record(int line, int column, const QString& text, TiposFonte styles, bool rightAligned);
    double callCpi(TiposFonte styles) const;
    QString printable(const QString& text) const;
    int firstColumn(const Call& call) const;
    // The page's length, or the lowest line printed on it when that is further down (1-based page).
    int linesOfPage(int page) const;

    std::vector<Call> calls_;
    int page_ = 1;
    bool open_ = false;
    // Page geometry recorded per page (the set-up in force when the page began).
    struct PageSetup {
        int lines = 66;
        int columns = 80;
        double lpi = 6;
        double cpi = 10;
    };
    std::vector<PageSetup> setups_;
    PageSetup currentSetup() const;
};

} // namespace report
KW_NS_END
