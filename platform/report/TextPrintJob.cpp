/*
 * Records print calls on a grid of lines and columns and replays them as plain text or painted
 * pages. Imp, ImpF and ImpD all go through record(), which stores the call with its page and
 * letter pitch; Novapagina() moves to the next page. The text and paint methods read the same
 * calls_ and setups_ without changing them. Calls and pageLines() number pages from 1, while
 * pageSizeMm() and paintPage() count from 0.
 */
#include "platform/report/TextPrintJob.h"

#include <QPainter>

KW_NS_BEGIN
namespace report {

namespace {
constexpr double kMmPerInch = 25.4;
constexpr double kMarginMm = 6.35;  // a quarter inch around the printed area
constexpr unsigned kSizeStyles = comp12 | comp17 | comp20 | comp15 | normal;
const QString kMonospace = QStringLiteral("DejaVu Sans Mono");
} // namespace

double charsPerInch(TamanhoFonte size)
{
    switch (size) {
    case TamanhoFonte::S05cpp: return 5;
    case TamanhoFonte::S10cpp: return 10;
    case TamanhoFonte::S12cpp: return 12;
    case TamanhoFonte::S15cpp: return 15;
    case TamanhoFonte::S17cpp: return 17;
    case TamanhoFonte::S20cpp: return 20;
    }
    return 10;
}

TextPrintJob::TextPrintJob() = default;

TextPrintJob::PageSetup TextPrintJob::currentSetup() const
{
    // A copy of the settings, so changing them later leaves the earlier pages' set-ups alone.
    return PageSetup{TamanhoQteLinhas, TamanhoQteColunas, TamanhoQteLPP == LinhasPorPolegada::Oito ? 8.0 : 6.0,
                     charsPerInch(FonteTamanhoPadrao)};
}

void TextPrintJob::Abrir()
{
    // Opening discards the previous job's calls and starts with one set-up, so that entry page_ -
    // 1 of setups_ is the current page's.
    calls_.clear();
    page_ = 1;
    setups_.assign(1, currentSetup());
    open_ = true;
}

void TextPrintJob::Fechar()
{
    // The calls stay, so a closed job can still be rendered. A later print call reopens the job
    // and adds to it; Abrir() is what clears it.
    open_ = false;
}

double TextPrintJob::callCpi(TiposFonte styles) const
{
    // When a set holds several sizes the last test that matches wins, so comp20 beats comp17.
    // Double width halves the result: comp12 with expandido gives 6 characters an inch.
    double cpi = charsPerInch(FonteTamanhoPadrao);
    if (styles & normal)
        cpi = 10;
    if (styles & comp12)
        cpi = 12;
    if (styles & comp15)
        cpi = 15;
    if (styles & comp17)
        cpi = 17;
    if (styles & comp20)
        cpi = 20;
    if (styles & expandido)
        cpi /= 2;
    return cpi;
}

void TextPrintJob::record(int line, int column, const QString& text, TiposFonte styles, bool rightAligned)
{
    // Printing without Abrir() opens the job, but only while no calls are held.
    if (!open_ && calls_.empty())
        Abrir();
    open_ = true;
    if (setups_.empty())
        setups_.assign(1, currentSetup());
    // A page takes the set-up in force at its first call: a layout that sizes the job once it is
    // open prints its first page at its own size.
    if (calls_.empty() || calls_.back().page != page_)
        setups_.back() = currentSetup();
    Call call;
    call.page = page_;
    call.line = line;
    call.column = column;
    call.text = text;
    call.styles = styles;
    call.cpi = callCpi(styles);
    call.rightAligned = rightAligned;
    // The column is checked against the job's width at this moment: with 80 columns, 80 prints and
    // 81 is skipped. A line below the page length is kept, as it lengthens the page.
    call.skipped = line < 1 || line >= 1000 || column < 1 || column >= 1000 || column > TamanhoQteColunas;
    // Stored before the event runs, so the handler already finds it in skippedCalls(). The handler
    // gets the local call, which stays valid even if it prints and calls_ grows.
    calls_.push_back(call);
    if (call.skipped && OnErro)
        OnErro(call);
}

void TextPrintJob::ImpF(int line, int column, const QString& text, TiposFonte styles, const QColor&)
{
    record(line, column, text, styles, false);
}

void TextPrintJob::Imp(int line, int column, const QString& text, const QColor&)
{
    // An empty style set takes the job's default pitch in callCpi().
    record(line, column, text, 0, false);
}

void TextPrintJob::ImpD(int line, int column, const QString& text, TiposFonte styles, const QColor&)
{
    record(line, column, text, styles, true);
}

void TextPrintJob::Novapagina()
{
    if (!open_ && calls_.empty())
        Abrir();
    ++page_;
    // Provisional: the page's first call replaces it with the settings of that moment. A page
    // without calls keeps this one.
    setups_.push_back(currentSetup());
}

std::vector<TextPrintJob::Call> TextPrintJob::skippedCalls() const
{
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.skipped)
            out.push_back(c);
    return out;
}

QString TextPrintJob::printable(const QString& text) const
{
    QString t = text;
    // Line breaks and other control letters would break the grid: a blank stands for each.
    for (QChar& ch : t)
        if (ch.category() == QChar::Other_Control)
            ch = QLatin1Char(' ');
    if (!transliterate)
        return t;
    // Decomposition splits an accented letter into its base and its marks; dropping the marks
    // turns "ção" into "cao".
    const QString decomposed = t.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar ch : decomposed)
        if (ch.category() != QChar::Mark_NonSpacing)
            out += ch;
    return out;
}

int TextPrintJob::firstColumn(const Call& call) const
{
    // The column of a right-aligned call is that of its last letter: 5 letters at column 10 start
    // at column 6. The length is that of the printable text, which is what the grid receives.
    return call.rightAligned ? call.column - static_cast<int>(printable(call.text).size()) + 1 : call.column;
}

int TextPrintJob::linesOfPage(int page) const
{
    int lines = setups_.at(static_cast<std::size_t>(page - 1)).lines;
    for (const Call& c : calls_)
        if (c.page == page && !c.skipped)
            lines = std::max(lines, c.line);
    return lines;
}

QStringList TextPrintJob::pageLines(int page) const
{
    if (page < 1 || page > pageCount())
        return {};
    const PageSetup& setup = setups_.at(static_cast<std::size_t>(page - 1));
    const int lines = linesOfPage(page);
    QStringList grid;
    for (int i = 0; i < lines; ++i)
        grid << QString(setup.columns, QLatin1Char(' '));
    for (const Call& c : calls_) {
        if (c.page != page || c.skipped)
            continue;
        const QString text = printable(c.text);
        // In range, because linesOfPage() covers every call kept on this page and their lines
        // start at 1.
        QString& row = grid[c.line - 1];
        const int start = firstColumn(c);
        for (int i = 0; i < text.size(); ++i) {
            const int col = start + i;
            // Letters off either edge are dropped one by one, so a long right-aligned text loses
            // its beginning. Later calls overwrite earlier ones, blanks included.
            if (col >= 1 && col <= setup.columns)
                row[col - 1] = text[i];
        }
    }
    // Trailing blanks go, but empty rows stay, so a row's index still gives its line.
    for (QString& row : grid) {
        int end = static_cast<int>(row.size());
        while (end > 0 && row[end - 1] == QLatin1Char(' '))
            --end;
        row.truncate(end);
    }
    return grid;
}

QString TextPrintJob::renderText() const
{
    QString out;
    for (int p = 1; p <= pageCount(); ++p) {
        if (p > 1)
            out += QStringLiteral("\f\n");
        for (const QString& row : pageLines(p))
            out += row + QLatin1Char('\n');
    }
    return out;
}

QSizeF TextPrintJob::pageSizeMm(int page) const
{
    const bool recorded = page >= 0 && page < static_cast<int>(setups_.size());
    const PageSetup setup = recorded ? setups_[static_cast<std::size_t>(page)] : currentSetup();
    // Lines printed below the page length lengthen the sheet, as they lengthen the grid.
    const int lines = recorded ? linesOfPage(page + 1) : setup.lines;
    // 80 columns at 10 an inch and 66 lines at 6 an inch give 203.2 by 279.4 mm, or 215.9 by 292.1
    // mm with the margins.
    return QSizeF(setup.columns / setup.cpi * kMmPerInch + 2 * kMarginMm, lines / setup.lpi * kMmPerInch + 2 * kMarginMm);
}

void TextPrintJob::paintPage(QPainter& painter, int page, double dotsPerMm) const
{
    if (page < 0 || page >= pageCount())
        return;
    const PageSetup& setup = setups_.at(static_cast<std::size_t>(page));
    const double lineMm = kMmPerInch / setup.lpi;
    const double columnMm = kMmPerInch / setup.cpi;
    const double rightEdgeMm = kMarginMm + setup.columns * columnMm;
    for (const Call& c : calls_) {
        if (c.page != page + 1 || c.skipped)
            continue;
        const QString text = printable(c.text);
        // Columns are those of the page (its default pitch), whatever the call's letters: a call
        // starts at its column, or a right-aligned one ends where its column ends, and its letters
        // take the width of its own pitch. The text is cut at the page's last column only.
        const double textMm = text.size() * (kMmPerInch / c.cpi);
        // On a page of 10 characters an inch, 10 letters at 20 an inch, right-aligned at column
        // 20, start 50.8 - 12.7 = 38.1 mm from the margin.
        const double left = kMarginMm + (c.rightAligned ? c.column * columnMm - textMm : (c.column - 1) * columnMm);
        // The box runs to the page's right edge rather than the text's end. Its width stops at 0
        // for a call that starts beyond that edge, possible when the job was widened after the
        // page's first call.
        PageItem item = PageItem::textItem(QRectF(left, kMarginMm + (c.line - 1) * lineMm, std::max(0.0, rightEdgeMm - left), lineMm),
                                           text);
        item.font.family = kMonospace;
        item.font.fixedPitch = true;
        // The call's own pitch sizes the letters, while the page's pitch has already placed them.
        item.font.charsPerInch = c.cpi;
        item.font.bold = c.styles & negrito;
        item.font.italic = c.styles & italico;
        item.font.underline = c.styles & sublinhado;
        item.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        paintItem(painter, item, dotsPerMm, page + 1, pageCount());
    }
}

} // namespace report
KW_NS_END
