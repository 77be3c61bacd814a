/*
 * Lets the user edit filter criteria in a modal dialog and rebuilds the caller's query from them.
 * Filtro cuts the query text at its markers, turns the criteria into WHERE lines with values, and
 * tries the result on QryTeste; the caller's query gets the new text only after that trial opens.
 * ParametersValues and where_ carry the values between these steps and are emptied whenever Filtro
 * returns. Meanwhile the data handlers keep the value fields in step with the chosen operator.
 */
#include "framework/C_FiltroGlobal2.h"

#include "framework/CriteriaStore.h"
#include "framework/SqlMarkers.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

KW_NS_BEGIN

namespace {

const QString kNulo = QStringLiteral("NULO");
const QString kEntre = QStringLiteral("ENTRE");

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* owner, const QString& design) : ui::Form(owner, design), Ui_TF_FiltroGlobal2(this)
{
    DBComboBox2->addItems(FilterOperatorWords());
}

void TF_FiltroGlobal2::keepParameters(const data::Query& query)
{
    ParametersValues.clear();
    for (int i = 0; i < query.params().count(); ++i) {
        const data::Param& p = query.params().at(i);
        // The values of an earlier filter are the criteria's, not the query's own.
        if (!p.name().startsWith(kFilterParamPrefix, Qt::CaseInsensitive))
            ParametersValues.push_back({p.name(), p.type(), p.value()});
    }
}

// Serves both the trial query and the caller's query, so both run with the same values. Parameters
// are found by name, and one that the new text no longer contains is skipped.
void TF_FiltroGlobal2::giveParameters(data::Query& query) const
{
    for (const KeptParam& kept : ParametersValues)
        if (data::Param* p = query.params().find(kept.name)) {
            p->setType(kept.type);
            p->setValue(kept.value);
        }
    for (const auto& [name, value] : where_.values)
        if (data::Param* p = query.params().find(name)) {
            p->setType(data::FieldType::Unknown);
            p->setValue(value);
        }
}

void TF_FiltroGlobal2::Filtro(data::Query& MTable)
{
    // Stays false on cancel, on a criteria error, on a refused trial and when the final open
    // raises; callers test it to learn whether the filter was applied.
    OK = false;
    DBComboBox1->clear();
    DBComboBox1->addItems(MTable.fieldNames());
    CampoDefault = MTable.fieldCount() > 0 ? MTable.field(0)->fieldName() : QString();
    keepParameters(MTable);
    QStringList working = MTable.sql().lines();
    QStringList sortPart;
    const auto forget = [this] {
        ParametersValues.clear();
        where_ = {};
    };

    // A store that is already open is left alone, as the caller may have copied criteria into it.
    if (!Q_Criterio->active())
        Q_Criterio->open();
    Q_Criterio->first();
    if (showModal() != ui::mrOk) {
        forget();
        return;
    }
    const int whereLine = MarkerLine(working, kWhereMarker);
    const int orderByLine = MarkerLine(working, kOrderByMarker);
    if (orderByLine >= 0) {
        sortPart = working.mid(orderByLine);
        working.erase(working.begin() + orderByLine, working.end());
    }
    if (whereLine >= 0 && whereLine < working.size())
        working.erase(working.begin() + whereLine, working.end());

    try {
        where_ = BuildFilterWhere(ReadCriteria(*Q_Criterio), MTable);
    } catch (const FilterDateError&) {
        ui::messageBox(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"), ui::MsgIcon::Error, ui::MsgButtons::OK);
        forget();
        return;
    } catch (const FilterCriterionError&) {
        ui::messageBox(QStringLiteral("Erro no Critério de Seleção!"), ui::MsgIcon::Error, ui::MsgButtons::OK);
        forget();
        return;
    }
    working << where_.lines;

    // The trial text has no sort part, so TestaCriterio can append its condition directly after
    // the filter lines.
    QryTeste->sql().setLines(working);
    if (TestaCriterio(*QryTeste)) {
        MTable.sql().setLines(working + sortPart);
        giveParameters(MTable);
        MTable.open();
        OK = true;
    } else {
        ui::messageBox(QStringLiteral("Erro no Critério de Seleção!"), ui::MsgIcon::Error, ui::MsgButtons::OK);
    }
    forget();
}

bool TF_FiltroGlobal2::TestaCriterio(data::Query& query)
{
    // The condition is false for every row, so the trial learns whether the database accepts the
    // text without fetching records. It extends the filter's WHERE with AND, or starts a WHERE
    // when there are no criteria.
    query.sql().append(where_.lines.isEmpty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
    giveParameters(query);
    try {
        query.open();
    } catch (...) {
        // Any refusal of the database means the criteria cannot stand.
    }
    // Read before close(), which ends the active state.
    const bool opens = query.active();
    query.close();
    return opens;
}

void TF_FiltroGlobal2::B_OKClick()
{
    // Settles a pending edit first, because Filtro reads the criteria as soon as showModal
    // returns.
    if (Q_Criterio->active())
        Q_Criterio->checkBrowseMode();
    setModalResult(ui::mrOk);
}

void TF_FiltroGlobal2::B_CancelaClick()
{
    if (Q_Criterio->active())
        Q_Criterio->cancel();
    setModalResult(ui::mrCancel);
}

void TF_FiltroGlobal2::DBNavigator1InsertClick()
{
    Q_Criterio->insert();
}

void TF_FiltroGlobal2::DBNavigator1DeleteClick()
{
    if (Q_Criterio->active() && !Q_Criterio->isEmpty())
        Q_Criterio->deleteRecord();
}

void TF_FiltroGlobal2::Q_CriterioNewRecord()
{
    Q_Criterio->fieldByName(QStringLiteral("CONECTOR"))->setValue(QStringLiteral("E"));
    Q_Criterio->fieldByName(QStringLiteral("OPERADOR"))->setValue(QStringLiteral("IGUAL"));
    data::Field* campo = Q_Criterio->fieldByName(QStringLiteral("CAMPO"));
    if (campo->isNull())
        campo->setValue(CampoDefault);
}

void TF_FiltroGlobal2::DS_CriterioDataChange(QObject*, QObject* field)
{
    auto* changed = qobject_cast<data::Field*>(field);
    // Outside edit state a change notice must not clear the stored values of a criterion.
    if (!changed || changed->fieldName().compare(QStringLiteral("OPERADOR"), Qt::CaseInsensitive) != 0 || !Q_Criterio->isEditing())
        return;
    const QString op = changed->asString().trimmed();
    // NULO also passes the next test, so it clears both values; IGUAL clears only VALOR2, and
    // ENTRE keeps both.
    if (op == kNulo)
        Q_Criterio->fieldByName(QStringLiteral("VALOR1"))->clear();
    if (op != kEntre)
        Q_Criterio->fieldByName(QStringLiteral("VALOR2"))->clear();
    ValorClick();
}

QString TF_FiltroGlobal2::operatorShown() const
{
    return DBComboBox2->currentText().trimmed();
}

// ENTRE leaves both edits writable, IGUAL only the first, and NULO neither.
void TF_FiltroGlobal2::ValorClick()
{
    const QString op = operatorShown();
    const bool noValue = op == kNulo;
    DBEdit1->setReadOnly(noValue);
    DBEdit1->setCursor(noValue ? Qt::ForbiddenCursor : Qt::IBeamCursor);
    const bool secondValue = op == kEntre;
    DBEdit2->setReadOnly(!secondValue);
    DBEdit2->setCursor(secondValue ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

KW_NS_END
