// The order screen's payment condition and payment species: their searches, search keys and
// exits, and the lock of the condition once the order has items. The rules live in
// CondicaoPagamentoPedido.h.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "orders/CondicaoPagamentoPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Controls.h"

#include <QCheckBox>

// Both fields follow one path: a search button or its key fills the field and then calls the
// field's exit method, so a picked code passes the same checks as a typed one. The exit looks the
// code up, writes the descriptive columns into the order, refuses through recusaCampo, and only
// then sets its _OK flag and tries to start the first item. The species check reads the
// condition's SEQUENCIAL from the record, so it depends on what the condition's exit wrote there.
KW_NS_BEGIN

namespace {

using text::S;

} // namespace

// --- payment condition ---

ContextoCondicao TF_DigitacaoPedidoDetalhe::contextoCondicao() const
{
    // Filled by position: client, company, price table. The search and the check both take it, so
    // they judge a condition against the same order data.
    return {campo("CODIGO_CLIENTE")->value(), campo("CODIGO_EMPRESA")->value(), campo("NUMERO_TABELA")->value()};
}

void TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick()
{
    if (pesquisaParaCampo(DBEdit6, SqlPesquisaCondicao(contextoCondicao()), 2, 1, 3, "CODIGO_CONDICAO_PAGAMENTO")) DBEdit6Exit();
}

void TF_DigitacaoPedidoDetalhe::DBEdit6KeyDown(QObject*, int& key, Qt::KeyboardModifiers) { teclaPesquisa(key, B_CondicaoPagamento); }

void TF_DigitacaoPedidoDetalhe::DBEdit6Exit()
{
    // While voltandoFoco_ is set the exit neither clears nor checks anything.
    if (voltandoFoco_) return;
    if (DBEdit6->text().trimmed().isEmpty()) {
        // An emptied code also empties what was derived from it, but only in edit mode, as
        // browsing must not change the record.
        if (emEdicao()) {
            escreve("DESCRICAO_CONDICAO_PAGAMENTO", {});
            escreve("SEQUENCIAL_CONDICAO_PAGAMENTO", {});
        }
        return;
    }
    const QString codigo = campo("CODIGO_CONDICAO_PAGAMENTO")->asString().trimmed();
    const CondicaoPagamento condicao = BuscaCondicao(codigo);
    // An exit on an unchanged record stops here, so tabbing through the field does not repeat the
    // lookup's effects.
    if (!CondicaoSegue(DBEdit6->text(), condicao) || !registroAlterado()) return;
    // A code that was not found writes null in both columns, so no description of an earlier
    // condition remains.
    escreve("DESCRICAO_CONDICAO_PAGAMENTO", data::isNull(condicao.sequencial) ? data::Variant() : data::Variant(condicao.descricao));
    escreve("SEQUENCIAL_CONDICAO_PAGAMENTO", condicao.sequencial);
    if (const Verificacao recusa = VerificaCondicao(contextoCondicao(), codigo, condicao)) recusaCampo(*recusa, DBEdit6);
    // Reached only when nothing was refused. The discounts are worked out from the SEQUENCIAL in
    // the record, so they must be refreshed after it is written above.
    CondicaoPagamento_OK = true;
    iniciaPrimeiroItemSeCompleto();
    Visualiza_Descontos();
    AtualizaCreditoCliente();
}

// --- payment species ---

bool TF_DigitacaoPedidoDetalhe::especiePelosParametros() const
{
    // A nonzero parameter turns off the species search and the check against client and
    // representative, but not the check against the payment condition.
    return ComoNumero(ParametroVenda(Lista(), "BUSCA_ESPECIE_COBRANCA_VENDA")) != 0;
}

void TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick()
{
    focusControl(DBEdit11);
    if (especiePelosParametros()) return;
    const PesquisaEspecie pesquisa = MontaPesquisaEspecie(especie_pagamento_cliente, ComoNumero(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value()),
                                                          campo("CODIGO_CLIENTE")->value(), campo("CODIGO_REPRESENTANTE")->value());
    // A refusal is raised before the search is opened, because the SQL depends on the same data.
    if (pesquisa.recusa) recusaCampo(*pesquisa.recusa, DBEdit11);
    if (pesquisaParaCampo(DBEdit11, pesquisa.sql, 2, 1, 3, "ID_ESPECIE_COBRANCA")) DBEdit11Exit();
}

void TF_DigitacaoPedidoDetalhe::DBEdit11KeyDown(QObject*, int& key, Qt::KeyboardModifiers) { teclaPesquisa(key, B_EspeciePagamento); }

void TF_DigitacaoPedidoDetalhe::DBEdit11Exit()
{
    if (voltandoFoco_) return;
    if (DBEdit11->text().trimmed().isEmpty()) {
        if (emEdicao())
            for (const char* nome : {"DESCRICAO_ESPECIE_COBRANCA", "TIPO_ESPECIE_COBRANCA", "DESCR_VALOR_MIN_PARCELA"}) escreve(nome, {});
        return;
    }
    const data::Variant especie = campo("ID_ESPECIE_COBRANCA")->value();
    if (ComoNumero(especie) == 0 || !registroAlterado()) return;
    const double condicao = ComoNumero(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value());
    // The species is matched to the condition only when one is chosen; until then its descriptive
    // columns are not written here.
    if (condicao > 0) {
        const std::optional<Especie> permitida = EspeciePermitida(especie, condicao);
        if (!permitida) {
            escreve("DESCRICAO_ESPECIE_COBRANCA", {});
            escreve("DESCR_VALOR_MIN_PARCELA", {});
            // recusaCampo has to leave the method, since the lines below read permitida, which is
            // empty in this case.
            recusaCampo(RecusaEspecieNaoPermitida(), DBEdit11);
        }
        escreve("DESCRICAO_ESPECIE_COBRANCA", permitida->descricao);
        escreve("TIPO_ESPECIE_COBRANCA", permitida->tipo);
        escreve("DESCR_VALOR_MIN_PARCELA", permitida->valorMinimoParcela);
    }
    if (!especiePelosParametros())
        if (const Verificacao recusa = VerificaEspecieDoClienteOuRepresentante(especie, especie_pagamento_cliente, campo("CODIGO_CLIENTE")->value(),
                                                                               campo("CODIGO_REPRESENTANTE")->value()))
            recusaCampo(*recusa, DBEdit11);
    EspeciePagamento_OK = true;
    // Reads the type just written above, so the panel follows the new species and not the previous
    // one.
    const bool cartao = PainelCartaoVisivel(campo("TIPO_ESPECIE_COBRANCA")->asString());
    pnlSituacaoPagamento->setVisible(cartao);
    // The starting situation is filled in only where none is stored, so a card payment already
    // under way keeps its own.
    if (cartao && emEdicao() && campo("DESCRICAO_CARTAO_SITUACAO")->isNull())
        escreve("DESCRICAO_CARTAO_SITUACAO", S(kCartaoAguardandoLink));
    AjustaPainelSituacao();
    iniciaPrimeiroItemSeCompleto();
    // Focus moves on only if the box can take it.
    if (CheckBox1->isVisible() && CheckBox1->isEnabled()) focusControl(CheckBox1);
}

KW_NS_END
