#include "framework/C_Consult_Form5.h"

#include "framework/SqlMarkers.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/grid/GridComponents.h"
#include "platform/grid/GridView.h"

KW_NS_BEGIN

TF_Consult_Form5::TF_Consult_Form5(QWidget* owner, const QString& design)
    : TF_Single_Form5(owner, design),
      B_Localiza(component<ui::SpeedButton>(QStringLiteral("B_Localiza"))),
      b_detalhe(component<ui::SpeedButton>(QStringLiteral("b_detalhe"))),
      b_imprime(component<ui::SpeedButton>(QStringLiteral("b_imprime"))),
      b_grafico(component<ui::SpeedButton>(QStringLiteral("b_grafico")))
{
}

void TF_Consult_Form5::B_LocalizaClick() { clearActiveControl(); }

void TF_Consult_Form5::CliqueTitulo(QObject* sender)
{
    auto* grid = qobject_cast<grid::GridView*>(sender);
    data::DataSource* source = grid ? grid::gridDataSource(*grid) : nullptr;
    auto* query = source ? qobject_cast<data::Query*>(source->dataSet()) : nullptr;
    if (query && !grid->clickedTitleField().isEmpty())
        SortQueryByField(*query, grid->clickedTitleField(), WhereMarkerRule::WhenNoOrderByMarker);
}

KW_NS_END
