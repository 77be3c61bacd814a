/*
 * Runs a modal search over a query prepared by the caller. Open shows the form, FormShow runs a
 * first search at once, and B_LocalizaClick repeats it with each new text. When the user confirms,
 * Open copies the whole current row into results_, so GetResults answers from that copy and no
 * longer depends on the query.
 */
#include "framework/C_PesquisaGlobal.h"

#include "framework/EditEnterKey.h"
#include "framework/SqlMarkers.h"
#include "platform/data/Query.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Dialogs.h"

#include <QRadioButton>

KW_NS_BEGIN

ui::FormVariable<TF_PesquisaGlobal> F_PesquisaGlobal;

namespace {

// The trailing SQL comments mark a sort written by OrdenaPorColuna, which looks for the ascending
// one to know when to reverse.
const QString kAscending = QStringLiteral(" ASC /* ORDER ASC */");
const QString kDescending = QStringLiteral(" DESC /* ORDER DESC */");

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner)
    : ui::Form(owner, QStringLiteral("TF_PesquisaGlobal")), Ui_TF_PesquisaGlobal(this)
{
    RunOnEnter(*Word_Search, [this] { B_LocalizaClick(); });
}

data::Variant TF_PesquisaGlobal::Open()
{
    Panel1->setVisible(WordSearch);
    // Emptied before the dialog is shown, so that after a cancel GetResults gives null and not the
    // previous row.
    results_.clear();
    if (showModal() != ui::mrOk || !Query->active() || Query->isEmpty())
        return {};
    for (int i = 0; i < Query->fieldCount(); ++i)
        results_.push_back(Query->field(i)->value());
    return GetResults(ResultField);
}

data::Variant TF_PesquisaGlobal::GetResults(int index) const
{
    // Positions count from 1: index 1 reads results_[0], while 0 or anything beyond the last
    // column gives null.
    if (index < 1 || index > static_cast<int>(results_.size()))
        return {};
    const data::Variant& value = results_[static_cast<std::size_t>(index - 1)];
    return data::isNull(value) ? data::Variant() : value;
}

void TF_PesquisaGlobal::FormShow()
{
    Word_Search->clear();
    // The text has just been cleared, so this first search binds "%" or "%%" and the list starts
    // unfiltered by any word.
    B_LocalizaClick();
    focusControl(WordSearch ? static_cast<QWidget*>(Word_Search) : DBGrid1);
}

void TF_PesquisaGlobal::B_OKClick() { setModalResult(ui::mrOk); }

void TF_PesquisaGlobal::B_CancelaClick() { setModalResult(ui::mrCancel); }

void TF_PesquisaGlobal::B_LocalizaClick()
{
    // Typing " silva " binds "SILVA%" for RadioIniciado, "%SILVA" for RadioFinalizado and
    // "%SILVA%" otherwise.
    QString pattern = Word_Search->text().trimmed().toUpper();
    if (RadioIniciado->isChecked())
        pattern += QLatin1Char('%');
    else if (RadioFinalizado->isChecked())
        pattern.prepend(QLatin1Char('%'));
    else
        pattern = QLatin1Char('%') + pattern + QLatin1Char('%');
    Query->close();
    Query->paramByName(QStringLiteral("WordSearch")).setAsString(pattern);
    Query->open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(QObject*) { OrdenaPorColuna(DBGrid1->clickedTitleField()); }

void TF_PesquisaGlobal::OrdenaPorColuna(const QString& fieldName)
{
    const QString previous = Query->sql().text();
    // The text is cut at the first "where" and the first "order by", so the caller's SQL must not
    // use these words earlier, for instance in a subselect.
    const int where = previous.indexOf(QStringLiteral("where"), 0, Qt::CaseInsensitive);
    const int orderBy = previous.indexOf(QStringLiteral("order by"), 0, Qt::CaseInsensitive);
    const int conditionsEnd = orderBy > where ? orderBy : static_cast<int>(previous.size());
    const QString fixedPart = previous.left(where >= 0 ? where : orderBy >= 0 ? orderBy : previous.size());
    // The 5 skips the word "where" itself, which is written again below.
    const QString conditions = where >= 0 ? previous.mid(where + 5, conditionsEnd - where - 5) : QString();
    const QString field = QuotedName(fieldName);
    // A first click on NOME writes the ascending mark after the quoted name; a second click finds
    // it and turns to descending, and a third finds none and returns to ascending.
    const QString direction = previous.contains(field + kAscending) ? kDescending : kAscending;
    Query->sql().setText(fixedPart + QStringLiteral(" where ") + conditions + QStringLiteral(" order by ") + field + direction);
    try {
        Query->open();
    } catch (const std::exception&) {
        ui::messageBox(QStringLiteral("Erro no filtro!"), ui::MsgIcon::Error, ui::MsgButtons::OK);
        // The earlier text is put back and reopened, so a failed sort leaves the list as it was.
        Query->sql().setText(previous);
        Query->open();
    }
}

KW_NS_END
