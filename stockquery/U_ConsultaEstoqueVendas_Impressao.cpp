// The stock query's printed stock report: the products the query found, of every group (also the
// collapsed ones), with the screen's warehouse list, delivery date and production choice.
#include "stockquery/U_ConsultaEstoqueVendas.h"

#include "framework/C_Preview.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "shell/U_KORVO.h"
#include "stockquery/RelatorioEstoqueVendas.h"

#include <QCheckBox>
#include <QPlainTextEdit>

#include <set>

KW_NS_BEGIN

void TF_ConsultaEstoqueVendas::B_ImprimirClick()
{
    if (!B_Imprimir->isVisible())
        return;
    // Every product the query found goes to the report, whether its group is open or not.
    LimpaClausulaIn(99);
    std::vector<data::Variant> produtos;
    if (Q_Consulta->active() && !Q_Consulta->isEmpty()) {
        std::set<qlonglong> vistos;
        const data::Field* codigo = Q_Consulta->fieldByName(QStringLiteral("CODIGO_PRODUTO"));
        const int atual = Q_Consulta->recNo();
        Q_Consulta->disableControls();
        for (Q_Consulta->first(); !Q_Consulta->eof(); Q_Consulta->next()) {
            bool ok = false;
            const qlonglong numero = codigo->asString().trimmed().toLongLong(&ok);
            if (ok && vistos.insert(numero).second)
                produtos.emplace_back(static_cast<double>(numero));
        }
        Q_Consulta->setRecNo(atual);
        Q_Consulta->enableControls();
    }
    if (!produtos.empty())
        InsereClausulaIn(99, produtos);

    Q_ConsultaRel->close();
    const QDate entrega = cxDataEntrega->date();
    Q_ConsultaRel->paramByName(QStringLiteral("data_entrega")).setValue(entrega.isValid() ? data::Variant(entrega) : data::Variant());
    Q_ConsultaRel->paramByName(QStringLiteral("desconsidera_producao_dia")).setAsFloat(ckbProducao_Disponivel->isChecked() ? 1 : 0);
    Q_ConsultaRel->open();

    // The company's logo is read once for the life of the screen.
    if (!logotipoCarregado_) {
        logotipoCarregado_ = true;
        logotipo_ = LogotipoEmpresa();
    }
    CabecalhoRelatorioEstoque cabecalho;
    cabecalho.descontaProducaoDia = ckbProducao_Disponivel->isChecked();
    cabecalho.almoxarifados = ListaAlmoxarifados(Memo1->toPlainText().split(QLatin1Char('\n')));
    cabecalho.dataEntrega = cxDataEntrega->text();
    cabecalho.logotipo = logotipo_;
    std::shared_ptr<report::PageReport> relatorio = RelatorioEstoqueVendas(*Q_ConsultaRel, cabecalho);

    const std::unique_ptr<TF_Preview, void (*)(TF_Preview*)> preview(ui::Form::create<TF_Preview>(this), [](TF_Preview* f) { f->release(); });
    preview->Execute([relatorio]() -> std::shared_ptr<const report::PageSource> { return relatorio->generate(); });
}

KW_NS_END
