// The order detail of the stock query: the focused order item's order opened in the order screens
// through a hidden order list restricted to that order, and, when the order changed there, the
// order items and the product row brought up to date without a new search.
#include "stockquery/U_ConsultaEstoqueVendas.h"

#include "orders/U_DigitacaoPedido.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"
#include "stockquery/U_ConsultaPedidosDetalheCliente.h"

#include <QLabel>
#include <QScopeGuard>

KW_NS_BEGIN

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// A number of the connected user's staff row; 0 when the user has none.
double PermissaoFuncionario(const QString& coluna)
{
    // The column name goes into the SQL text because a bind parameter can stand for a value but
    // not for a column; both callers pass a literal. A NULL in the column converts to 0, so it
    // counts as no permission.
    auto q = libraryQuery(QStringLiteral("SELECT /*PRG# 7654*/ %1 FROM KORVO_RH.FUNCIONARIO WHERE USERNAME = USER").arg(coluna));
    return firstValue(*q).toDouble();
}

} // namespace

QString RamoAtividadeEmpresa(double codigoEmpresa)
{
    auto q = libraryQuery(QStringLiteral("SELECT /*PRG #7654*/ RAMO_ATIVIDADE FROM KORVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    const data::Variant ramo = firstValue(*q);
    // A NULL branch comes back as an empty string, so the caller's comparison with a branch code
    // fails without a separate null check.
    return data::isNull(ramo) ? QString() : ramo.toString();
}

// Three gates come first: a focused item, the company's branch and the user's permission. The
// order is then opened through a list form, and afterwards the shown items are compared with the
// database. That comparison also runs when a message kept the order from being opened.
void TF_ConsultaEstoqueVendas::B_DetalhePedidoClick()
{
    if (!Q_ConsultaDetalhe->active() || Q_ConsultaDetalhe->isEmpty())
        return;
    // Companies of another branch leave here silently, while the permission gate below tells the
    // user why.
    if (RamoAtividadeEmpresa(EmpresaAtual()) != QLatin1String("FRIG"))
        return;
    if (PermissaoFuncionario(QStringLiteral("ALTERAR_PEDIDOS")) == 0) {
        ui::showMessage(QStringLiteral("Este pedido não pode ser exibido. O Funcionário não tem permissão para Alterar Pedidos enviados para "
                                       "Expedição. Verifique as permissões no cadastro de Entidade - Funcionário"),
                        ui::MsgIcon::Warning, kAtencao);
        return;
    }
    const auto item = [this](const char* campo) { return Q_ConsultaDetalhe->fieldByName(QString::fromLatin1(campo))->value(); };
    const data::Variant empresa = item("CODIGO_EMPRESA"), pedido = item("SEQUENCIAL_PEDIDO"), equipe = item("ID_EQUIPE_VENDA");
    // toDate drops any time of day, so DATA and DATA_FINAL below both name the same plain day.
    const QDate emissao = item("DATA_EMISSAO").toDate();

    auto* lista = ui::Form::create<TF_DigitacaoPedido>(this);
    F_DigitacaoPedido = lista;
    {
        // Whatever happens while the order screens are up, the list goes and the items are checked.
        const auto fim = qScopeGuard([this, lista] {
            detalheAberto_ = false;
            // The global pointer is cleared only while it still points to this list; if another
            // list has taken its place meanwhile, that one stays reachable.
            if (F_DigitacaoPedido == lista)
                F_DigitacaoPedido = nullptr;
            lista->release();
        });
        lista->origem = QStringLiteral("CA");
        data::Query& main = *lista->MainTable;
        main.close();
        // The markers are SQL comments, so left in place they filter nothing. Their replacements
        // bring :DATA and :SEQUENCIAL_PEDIDO into the text, which is why the swap comes before the
        // parameters are filled and the query is opened.
        SubstituiTextoSQL(main, QStringLiteral("/*FILTRO_DATA*/"), QStringLiteral(" AND PEDIDO.DATA_EMISSAO = :DATA "));
        SubstituiTextoSQL(main, QStringLiteral("/*FILTRO_PEDIDO*/"), QStringLiteral(" AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "));
        for (const char* zero : {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
            main.paramByName(QString::fromLatin1(zero)).setAsFloat(0);
        main.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
        main.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
        main.paramByName(QStringLiteral("DATA")).setValue(emissao);
        main.paramByName(QStringLiteral("DATA_FINAL")).setValue(emissao);
        main.open();

        bool segue = true;
        // An empty list means the order is not visible to this user, and two causes are looked
        // for. An order with a sales team gets the message naming that team; one without a team is
        // checked against VISUALIZAR_PEDIDOS. When neither applies, segue stays true.
        if (main.isEmpty()) {
            if (!data::isNull(equipe)) {
                auto q = libraryQuery(QStringLiteral("SELECT /*PRG# 7654*/ CODIGO_EQUIPE_VENDA, DESCRICAO FROM KORVO_VEN.EQUIPE_VENDA"
                                                     " WHERE ID_EQUIPE_VENDA = :ID"));
                q->paramByName(QStringLiteral("ID")).setValue(equipe);
                q->open();
                // A team that is not found leaves both texts empty, and the message still appears.
                const QString codigo = q->isEmpty() ? QString() : q->field(0)->asString();
                const QString descricao = q->isEmpty() ? QString() : q->field(1)->asString();
                ui::showMessage(QStringLiteral("Este pedido não pode ser exibido. O Funcionário não pertence a Equipe de vendas ou não tem "
                                               "permissão para visualizar os pedidos da equipe.\rVerifique no cadastro da Equipe de Vendas ") +
                                    codigo + QStringLiteral(" - ") + descricao + QStringLiteral(" na aba Usuários"),
                                ui::MsgIcon::Warning, kAtencao);
                segue = false;
            } else if (PermissaoFuncionario(QStringLiteral("VISUALIZAR_PEDIDOS")) == 0) {
                ui::showMessage(QStringLiteral("Este pedido não pode ser exibido. O Funcionário não tem permissão para visualizar pedidos. "
                                               "Verifique as permissões no cadastro de Entidade - Funcionário"),
                                ui::MsgIcon::Warning, kAtencao);
                segue = false;
            }
        }
        if (segue) {
            // The parameters are reloaded for the order's own company before B_AlteraClick runs.
            lista->Q_Parametros->close();
            lista->Q_Parametros->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
            lista->Q_Parametros->open();
            // The order screen is modal: the refresh timer's search waits until it is closed.
            detalheAberto_ = true;
            lista->B_AlteraClick();
        }
    }

    // The guard above ended with its block, so the list form is already released and
    // detalheAberto_ is false when the items are compared.
    if (!DetalhePedidoAlterado(*Q_ConsultaDetalhe))
        return;
    // Layouts are saved before the queries are reopened and restored by the guard on the way out,
    // also when one of the queries below throws.
    SalvaLayouts(true);
    const auto restaura = qScopeGuard([this] { RestauraLayouts(); });
    if (ValorConfiguracao(QStringLiteral("ESTOQUE_ON_LINE")).toDouble() == 0) {
        // Q_AtualizaEstoque has to finish before the items are read again. The label is rewritten
        // when this block ends, even if execSQL throws, so it shows the date held at that moment.
        const auto rotulo = qScopeGuard([this] { lbl_ultimaAtualizacaoJob->setText(DataUltimaAtualizacaoEstoque()); });
        Q_AtualizaEstoque->execSQL();
    }
    // Reopening runs the same query with the parameters it already has. The totals come last so
    // that they follow the fresh items.
    Q_ConsultaDetalhe->close();
    Q_ConsultaDetalhe->open();
    AtualizaTotaisProduto();
}

// A click on the customer's name of an order item shows the customer's contact data.
void TF_ConsultaEstoqueVendas::DBTVConsultaDetalheRAZAO_SOCIAL_CLIENTEPropertiesStartClick()
{
    if (!Q_ConsultaDetalhe->active() || Q_ConsultaDetalhe->isEmpty())
        return;
    auto* dialogo = ui::Form::create<TF_ConsultaPedidosDetalheCliente>();
    F_ConsultaPedidosDetalheCliente = dialogo;
    // The guard closes the customer query and releases the dialog after showModal returns, or
    // earlier if opening the query throws.
    const auto fim = qScopeGuard([dialogo] {
        dialogo->Q_Cliente->close();
        dialogo->release();
    });
    dialogo->Q_Cliente->close();
    dialogo->Q_Cliente->paramByName(QStringLiteral("codigo_cliente")).setValue(Q_ConsultaDetalhe->fieldByName(QStringLiteral("CODIGO_CLIENTE"))->value());
    dialogo->Q_Cliente->open();
    dialogo->showModal();
}

// Whether the order items of the focused product read now differ from those the query shows: an
// item it lacks, or a field of another value. An item that is gone does not count.
bool TF_ConsultaEstoqueVendas::DetalhePedidoAlterado(data::Query& Q)
{
    // The comparison runs on a second query with the same SQL, so the rows on screen stay loaded.
    // Parameters are copied by position, up to the shorter of the two lists.
    auto copia = libraryQuery(Q.sql().text());
    for (int i = 0; i < copia->params().count() && i < Q.params().count(); ++i)
        copia->params().at(i).setValue(Q.params().at(i).value());
    copia->open();
    if (copia->isEmpty())
        return false;
    const QStringList campos = copia->fieldNames();
    for (copia->first(); !copia->eof(); copia->next()) {
        const data::Variant chave = QVariantList{copia->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value(),
                                                 copia->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->value()};
        // Order and product together identify an item. locate also moves Q to the matching row,
        // which is what makes proprio->value() below read the same item; the focused row may
        // therefore change during this call.
        if (!Q.locate(QStringLiteral("SEQUENCIAL_PEDIDO;SEQUENCIAL_PRODUTO"), chave))
            return true;
        for (const QString& campo : campos) {
            // A column that Q does not have is skipped, and the first differing value ends the
            // search.
            const data::Field* proprio = Q.findField(campo);
            if (proprio && !MesmoValor(copia->fieldByName(campo)->value(), proprio->value()))
                return true;
        }
    }
    return false;
}

KW_NS_END
