// The order screen's delivery place, commercial section, port, remittance customer, return
// invoice, customer's order number and freight. The rules live in EntregaPedido.h.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "orders/EntregaPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErpColor.h"

#include <QCheckBox>
#include <QLabel>

// The searchable fields share one path: a search button or key puts the chosen code into the
// order's record and then calls the field's own exit handler, so a picked code and a typed one are
// looked up and described by the same code. The exit handlers do nothing while voltandoFoco_ is
// set. Flags such as Secao_OK and NotaDevolucao_Ok record which lookups succeeded. The freight
// methods form a chain instead: the default modality feeds the modality rule, whose result feeds
// the rule for the freight value.
KW_NS_BEGIN

namespace {

using text::S;

} // namespace

// --- delivery place ---

void TF_DigitacaoPedidoDetalhe::mostraLocalEntrega(bool comLocal)
{
    // An open query with rows does not mean that a place was chosen, so the combo's key is tested
    // too. When a test fails, texto returns an empty string and the four labels are blanked
    // instead of keeping the previous place.
    const bool mostra = comLocal && Q_LocalEntrega->active() && !Q_LocalEntrega->isEmpty() && !data::isNull(DBLookupComboBox2->keyValue());
    auto texto = [&](const char* coluna) { return mostra ? Q_LocalEntrega->fieldByName(S(coluna))->asString() : QString(); };
    lb_bairro_local_entrega->setText(texto("BAIRRO_LOCAL_ENTREGA"));
    lb_cidade_local_entrega->setText(texto("CIDADE_LOCAL_ENTREGA"));
    lb_cep_local_entrega->setText(texto("CEP_LOCAL_ENTREGA"));
    lb_uf_local_entrega->setText(texto("UF_LOCAL_ENTREGA"));
}

void TF_DigitacaoPedidoDetalhe::reabreLocalEntrega(const data::Variant& local, int localEntrega)
{
    // The parameters are bound while the query is closed and take effect on open. LOCAL_ENTREGA is
    // 0 for the main address and 1 for another place; the sequential is 0 when the boxes change,
    // as no place has been picked yet.
    Q_LocalEntrega->close();
    Q_LocalEntrega->paramByName(S("CODIGO_CLIENTE")).setValue(campo("CODIGO_CLIENTE")->value());
    Q_LocalEntrega->paramByName(S("SEQUENCIAL_LOCAL_ENTREGA")).setValue(local);
    Q_LocalEntrega->paramByName(S("LOCAL_ENTREGA")).setValue(localEntrega);
    Q_LocalEntrega->open();
}

// The main address and the other place exclude each other: ticking one clears and disables the
// other, clearing one ticks and enables the other (which runs that box's own handling).
void TF_DigitacaoPedidoDetalhe::escolheEnderecoEntrega(bool principal)
{
    QCheckBox* caixa = principal ? check_enderecoprincipal : check_outro;
    QCheckBox* outra = principal ? check_outro : check_enderecoprincipal;
    // Turns either box into one answer: is the main address in force? With principal false and
    // check_outro unticked, false == false gives true; with check_outro ticked, true == false
    // gives false.
    const bool principalMarcado = caixa->isChecked() == principal;
    if (caixa->isChecked()) {
        outra->setEnabled(false);
        outra->setChecked(false);
    } else {
        outra->setEnabled(true);
        outra->setChecked(true);
    }
    // A run switches only one of the two controls; the other is switched by the nested run that
    // changing the opposite box sets off.
    if (principal) B_Local_Entrega->setEnabled(!principalMarcado);
    else DBLookupComboBox2->setEnabled(!principalMarcado);
    if (principalMarcado) {
        // The key and the field are emptied together, so that a place chosen earlier does not stay
        // on an order delivered to the main address. The field is written only while the record is
        // being edited.
        DBLookupComboBox2->setKeyValue({});
        if (emEdicao()) escreve("SEQUENCIAL_LOCAL_ENTREGA", {});
    }
    reabreLocalEntrega(0, principalMarcado ? 0 : 1);
    mostraLocalEntrega(!principalMarcado);
}

void TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick() { escolheEnderecoEntrega(true); }

void TF_DigitacaoPedidoDetalhe::check_outroClick() { escolheEnderecoEntrega(false); }

void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2CloseUp() { mostraLocalEntrega(true); }

void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2Exit()
{
    if (voltandoFoco_) return;
    mostraLocalEntrega(true);
}

void TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick()
{
    // The search lists the places of the order's customer, so it needs one. The focus goes to
    // DBEdit4, or to the panel when DBEdit4 cannot take it, before the refusal is raised.
    if (campo("CODIGO_CLIENTE")->isNull()) {
        if (!focusControl(DBEdit4)) focusControl(Panel_AgenteCliente);
        recusaCampo(RecusaLocalSemCliente(), nullptr);
    }
    const data::Variant escolhido = pesquisaCabecalho(DBLookupComboBox2, SqlPesquisaLocalEntrega(ComoNumero(campo("CODIGO_CLIENTE")->value())), 1, 1, 3);
    if (data::isNull(escolhido)) return;
    escreve("SEQUENCIAL_LOCAL_ENTREGA", escolhido);
    // The query is reopened for the chosen place before the combo gets its key, so that the labels
    // filled by the exit handler are read from the new result.
    reabreLocalEntrega(escolhido, 1);
    DBLookupComboBox2->setKeyValue(escolhido);
    DBLookupComboBox2Exit();
}

// --- commercial section ---

void TF_DigitacaoPedidoDetalhe::b_secaoClick()
{
    if (pesquisaParaCampo(DBEdit9, SqlPesquisaSecao(ComoNumero(campo("CODIGO_CLIENTE")->value())), 2, 1, 3, "ID_SECAO_COMERCIAL")) DBEdit9Exit();
}

void TF_DigitacaoPedidoDetalhe::DBEdit9KeyDown(QObject*, int& key, Qt::KeyboardModifiers) { teclaPesquisa(key, b_secao); }

void TF_DigitacaoPedidoDetalhe::DBEdit9Exit()
{
    if (voltandoFoco_) return;
    // A record without changes is skipped, so merely passing through the field does not overwrite
    // the order's price table with the section's.
    if (campo("ID_SECAO_COMERCIAL")->isNull() || !registroAlterado()) return;
    const std::optional<SecaoComercial> secao = BuscaSecaoComercial(campo("ID_SECAO_COMERCIAL")->value(), ComoNumero(campo("CODIGO_CLIENTE")->value()));
    if (!secao) return;
    // The section brings its price table with it, which is why both flags are set here. When the
    // section is not found, the texts and the flags stay as they were.
    escreve("DESCRICAO_SECAO_COMERCIAL", secao->descricao);
    escreve("NUMERO_TABELA", secao->numeroTabela);
    escreve("DESCRICAO_TABELA_PRECO", secao->descricaoTabela);
    Secao_OK = true;
    TabelaPreco_OK = true;
}

// --- port ---

void TF_DigitacaoPedidoDetalhe::b_portoClick()
{
    if (pesquisaParaCampo(DBEdit14, SqlPesquisaPorto(), 1, 2, 1, "SEQUENCIAL_PORTO")) DBEdit14Exit();
}

void TF_DigitacaoPedidoDetalhe::DBEdit14KeyDown(QObject*, int& key, Qt::KeyboardModifiers) { teclaPesquisa(key, b_porto); }

void TF_DigitacaoPedidoDetalhe::DBEdit14Exit()
{
    if (voltandoFoco_) return;
    if (DBEdit14->text().trimmed().isEmpty()) return;
    escreve("DESCRICAO_PORTO", DescricaoPorto(campo("SEQUENCIAL_PORTO")->value()));
}

// --- remittance customer ---

void TF_DigitacaoPedidoDetalhe::SpeedButton4Click()
{
    if (pesquisaParaCampo(DBEdit15, SqlPesquisaClienteRemessa(campo("CODIGO_REPRESENTANTE")->value()), 1, 2, 3, "CODIGO_CLIENTE_REMESSA")) DBEdit15Exit();
}

void TF_DigitacaoPedidoDetalhe::DBEdit15KeyDown(QObject*, int& key, Qt::KeyboardModifiers) { teclaPesquisa(key, SpeedButton4, true); }

void TF_DigitacaoPedidoDetalhe::DBEdit15Exit()
{
    if (voltandoFoco_) return;
    if (campo("CODIGO_CLIENTE_REMESSA")->isNull()) return;
    // The lookup depends on the order's representative, just as the search list does, so a typed
    // code meets the same condition as a picked one.
    const std::optional<QString> nome = NomeClienteRemessa(campo("CODIGO_CLIENTE_REMESSA")->value(), campo("CODIGO_REPRESENTANTE")->value());
    if (nome) {
        escreve("RAZAO_CLIENTE_REMESSA", *nome);
        return;
    }
    // An unknown code gets a message, and then the name and the code are both emptied, so neither
    // stays on the order without the other.
    ui::showMessage(RecusaClienteRemessa().mensagem, ui::MsgIcon::Error);
    escreve("RAZAO_CLIENTE_REMESSA", {});
    escreve("CODIGO_CLIENTE_REMESSA", {});
}

// --- return invoice ---

void TF_DigitacaoPedidoDetalhe::b_nota_devClick()
{
    const QString sql = SqlPesquisaNotaDevolucao(ComoNumero(campo("CODIGO_CLIENTE")->value()), ComoNumero(campo("CODIGO_EMPRESA")->value()));
    if (pesquisaParaCampo(DBNotaDevolucao, sql, 1, 4, 3, "NOTA_DEVOLUCAO")) DBNotaDevolucaoExit();
}

void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoKeyDown(QObject*, int& key, Qt::KeyboardModifiers) { teclaPesquisa(key, b_nota_dev); }

void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit()
{
    if (voltandoFoco_) return;
    // Zero counts as no return invoice. Outside editing there is nothing to do either, because the
    // lookup ends by writing to the record.
    if (ComoNumero(campo("NOTA_DEVOLUCAO")->value()) == 0 || !emEdicao()) return;
    const std::optional<NotaDevolucao> nota = BuscaNotaDevolucao(campo("NOTA_DEVOLUCAO")->value(), ComoNumero(campo("CODIGO_CLIENTE")->value()),
                                                                 ComoNumero(campo("CODIGO_EMPRESA")->value()));
    // The flag drops before the refusal because recusaCampo must not return: nota is dereferenced
    // right below with no other check.
    if (!nota) {
        NotaDevolucao_Ok = false;
        recusaCampo(RecusaNotaDevolucao(), nullptr);
    }
    escreve("DESC_ENTRADA_DEV", nota->descricao);
    escreve("NRO_NOTA_DEV", nota->numero);
    NotaDevolucao_Ok = true;
    iniciaPrimeiroItemSeCompleto();
}

// --- customer's order number ---

void TF_DigitacaoPedidoDetalhe::DBEdit12Exit()
{
    if (voltandoFoco_) return;
    if (VerificaNotaDevolucao() && !campo("PEDIDO_CLIENTE")->isNull())
        GravaPedidoCliente(campo("PEDIDO_CLIENTE")->asString(), ComoNumero(campo("SEQUENCIAL_PEDIDO")->value()));
}

// --- freight ---

void TF_DigitacaoPedidoDetalhe::CarregaModalidadeFrete()
{
    Q_ModalidadePadrao->close();
    Q_ModalidadePadrao->paramByName(S("CODIGO_CLIENTE")).setValue(campo("CODIGO_CLIENTE")->value());
    Q_ModalidadePadrao->paramByName(S("CODIGO_EMPRESA")).setValue(campo("CODIGO_EMPRESA")->value());
    Q_ModalidadePadrao->open();
    // The customer's default is applied only to an order being inserted; an existing order keeps
    // its own modality.
    if (Q_ModalidadePadrao->isEmpty() || !inserindo()) return;
    const data::Variant modalidade = Q_ModalidadePadrao->fieldByName(S("CODIGO_MODALIDADE_FRETE"))->value();
    const bool cobrar = ComoNumero(Q_ModalidadePadrao->fieldByName(S("COBRAR_FRETE_VENDA"))->value()) == 1;
    escreve("CODIGO_MODALIDADE_FRETE", modalidade);
    dblkModalidadeFrete->setKeyValue(modalidade);
    // The modality rule runs before the default charge is applied, since it may untick and disable
    // the box. If it disables the box, a default of 1 in COBRAR_FRETE_VENDA is not applied.
    dblkModalidadeFreteCloseUp();
    if (chkCobrarFrete->isEnabled()) chkCobrarFrete->setChecked(cobrar);
}

void TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp()
{
    const EstadoCobrancaFrete estado = RegraModalidadeFrete(campo("CODIGO_MODALIDADE_FRETE")->value(), campo("FECHADO")->value());
    if (estado.limpaCobranca) {
        chkCobrarFrete->setChecked(false);
        escreve("COBRAR_FRETE_VENDA", 0);
    }
    // caixaHabilitada is optional: when the rule gives no answer, the box keeps its present state.
    // The value rule is called last so that it sees the charge just cleared above.
    if (estado.caixaHabilitada) chkCobrarFrete->setEnabled(*estado.caixaHabilitada);
    cxDBCheckBox1PropertiesChange();
}

void TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange()
{
    const EstadoValorFrete estado = RegraValorFrete(campo("COBRAR_FRETE_VENDA")->value(), campo("FECHADO")->value(), emEdicao(), campo("VALOR_FRETE")->value());
    // An empty somenteLeitura leaves the field and its colour alone; otherwise both change
    // together, so the grey background matches the read-only state.
    if (estado.somenteLeitura) {
        edtValorFrete->setReadOnly(*estado.somenteLeitura);
        QPalette cores = edtValorFrete->palette();
        cores.setColor(QPalette::Base, ui::erpColor(*estado.somenteLeitura ? S("clBtnFace") : S("clWhite")));
        edtValorFrete->setPalette(cores);
    }
    if (estado.zeraValor) escreve("VALOR_FRETE", 0);
}

KW_NS_END
