/*
 * Builds the search texts, look-ups and checks for the delivery part of an order, and decides the
 * state of the freight controls. Search texts are returned for the caller to run, so codes are
 * written into them through NumeroInteiro, while the look-ups run here with bound values. For the
 * remittance customer and the return note, an empty result has its message in a Recusa function.
 * GravaPedidoCliente is the one write to the database. The freight rules touch no data and only
 * return what the screen has to change.
 */
#include "orders/EntregaPedido.h"

#include "platform/data/Field.h"
#include "platform/text/Utf8.h"

KW_NS_BEGIN

namespace {

using text::S;

// Open entry notes of a category that asks for an occurrence report.
QString NotasDeDevolucao()
{
    // Starts at FROM and ends inside WHERE: callers put their column list in front and append
    // further AND conditions, so search and check share one definition of an open note. NVL
    // matters because a null situacao would make NOT IN unknown and drop the note.
    return S(" FROM KORVO_MAT.NOTA_ENTRADA t, KORVO_MAT.CATEGORIA_NOTA_ENTRADA c, KORVO_FIN.CLIENTE cl"
             " WHERE c.id_categoria_nota_entrada = t.id_categoria_nota_entrada AND c.solicitar_boletim_ocorrencia = 1"
             " AND NVL(t.situacao, ' ') NOT IN ('F', 'C') AND cl.codigo_cliente = t.codigo_cliente");
}

} // namespace

QString SqlPesquisaLocalEntrega(double codigoCliente)
{
    return S("SELECT l.sequencial_local_entrega \"Local\", l.endereco \"Endereço\", l.numero \"Número\", l.bairro \"Bairro\","
             " l.cidade \"Cidade\" FROM KORVO_FIN.LOCAL_ENTREGA l, KORVO_FIN.CLIENTE cl WHERE cl.codigo_cliente = l.codigo_cliente"
             " AND cl.codigo_cliente = ")
           + NumeroInteiro(codigoCliente);
}

Recusa RecusaLocalSemCliente() { return {TipoMensagem::Aviso, S("É necessário informar o Cliente!"), true}; }

QString SqlPesquisaSecao(double codigoCliente)
{
    // EXISTS lists a section once even when several rows link it to the customer.
    return S("SELECT /*PRG#270*/ S.descricao \"Descrição\", S.id_secao_comercial \"Código\" FROM KORVO_VEN.SECAO_COMERCIAL S"
             " WHERE EXISTS (SELECT 1 FROM KORVO_VEN.SECAO_COMERCIAL_CLIENTE SCC WHERE SCC.id_secao_comercial = S.id_secao_comercial"
             " AND SCC.codigo_cliente = ")
           + NumeroInteiro(codigoCliente) + QLatin1Char(')');
}

std::optional<SecaoComercial> BuscaSecaoComercial(const data::Variant& idSecao, double codigoCliente)
{
    // The join to TABELA_PRECO is an inner one, so a section whose link has no price table gives
    // nothing. The field positions read below follow the select list.
    auto query = LinhaDaConsulta(S("SELECT /*PRG#270*/ SC.descricao descricao_secao, T.numero_tabela, T.descricao descricao_tabela"
                                   " FROM KORVO_VEN.SECAO_COMERCIAL SC, KORVO_VEN.SECAO_COMERCIAL_CLIENTE SCC, KORVO_VEN.TABELA_PRECO T"
                                   " WHERE SCC.id_secao_comercial = SC.id_secao_comercial AND SCC.codigo_cliente = :codigo_cliente"
                                   " AND T.sequencial_tabela_preco = SCC.sequencial_tabela_preco AND SC.id_secao_comercial = :id_secao_comercial"),
                                 {{S("codigo_cliente"), codigoCliente}, {S("id_secao_comercial"), idSecao}});
    if (!query) return std::nullopt;
    return SecaoComercial{query->field(0)->asString(), query->field(1)->value(), query->field(2)->asString()};
}

QString SqlPesquisaPorto()
{
    return S("SELECT p.sequencial_porto \"Código\", p.descricao \"Descrição\", p.uf \"UF\" FROM KORVO_VEN.PORTO p ORDER BY p.descricao");
}

QString DescricaoPorto(const data::Variant& sequencialPorto)
{
    return PrimeiroValor(S("SELECT /*PRG#270*/ DESCRICAO FROM KORVO_VEN.PORTO WHERE SEQUENCIAL_PORTO = :SEQUENCIAL_PORTO"),
                         {{S("SEQUENCIAL_PORTO"), sequencialPorto}})
        .toString();
}

QString SqlPesquisaClienteRemessa(const data::Variant& codigoRepresentante)
{
    // The code offered is the customer's own: the field and its check hold a customer code, not the
    // entity's.
    QString sql = S("SELECT /*PRG#270*/ DISTINCT C.CODIGO_CLIENTE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\","
                    " C.CGC \"CNPJ\" FROM KORVO_FIN.CLIENTE C, KORVO_FIN.CLIENTE_REPRESENTANTE CR, KORVO_VEN.ENTIDADE E"
                    " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE");
    // Without an agent the exclusion test is left out as well, so excluded links count too.
    // DISTINCT is needed then, as a customer linked to three agents would otherwise come back
    // three times.
    if (!data::isNull(codigoRepresentante))
        sql += S(" AND CR.USUARIO_EXCLUSAO IS NULL AND CR.DATA_EXCLUSAO IS NULL AND CR.CODIGO_REPRESENTANTE = ") + NumeroInteiro(codigoRepresentante);
    return sql + S(" ORDER BY E.FANTASIA");
}

std::optional<QString> NomeClienteRemessa(const data::Variant& codigoClienteRemessa, const data::Variant& codigoRepresentante)
{
    // A link counts only while both of its exclusion columns are null. A null agent equals no row,
    // so the result is then nothing.
    auto query = LinhaDaConsulta(S("SELECT /*PRG#270*/ C.CODIGO_CLIENTE, E.NOME FROM KORVO_FIN.CLIENTE C, KORVO_VEN.ENTIDADE E,"
                                   " KORVO_FIN.CLIENTE_REPRESENTANTE CR WHERE E.ID_ENTIDADE = C.ID_ENTIDADE AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE"
                                   " AND CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
                                   " AND CR.USUARIO_EXCLUSAO IS NULL AND CR.DATA_EXCLUSAO IS NULL"),
                                 {{S("CODIGO_CLIENTE"), codigoClienteRemessa}, {S("CODIGO_REPRESENTANTE"), codigoRepresentante}});
    if (!query) return std::nullopt;
    return query->field(1)->asString();
}

Recusa RecusaClienteRemessa() { return {TipoMensagem::Erro, S("Cliente não Encontrado"), false}; }

QString SqlPesquisaNotaDevolucao(double codigoCliente, double codigoEmpresa)
{
    return S("SELECT t.sequencial_nota_entrada \"Chave\", t.especie \"Espécie\", t.serie \"Série\", t.nota_entrada \"Documento\","
             " t.data_emissao \"Data Emissão\", t.data_entrada \"Data Entrada\", t.codigo_cliente \"Código Cliente\","
             " cl.razao_social \"Razão Social\", cl.cgc \"CNPJ\"")
           + NotasDeDevolucao() + S(" AND t.codigo_empresa = ") + NumeroInteiro(codigoEmpresa) + S(" AND t.codigo_cliente = ")
           + NumeroInteiro(codigoCliente) + S(" ORDER BY t.data_entrada DESC");
}

std::optional<NotaDevolucao> BuscaNotaDevolucao(const data::Variant& chave, double codigoCliente, double codigoEmpresa)
{
    // The key is tested together with customer and company, so it passes only if the search for
    // the same two would list it. Oracle joins a null serie as empty text, so the description does
    // not turn null.
    auto query = LinhaDaConsulta(S("SELECT t.nota_entrada, 'Nota: ' || t.nota_entrada || ' Série: ' || t.serie desc_entrada_dev")
                                     + NotasDeDevolucao()
                                     + S(" AND t.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA AND t.codigo_cliente = :CODIGO_CLIENTE"
                                         " AND t.codigo_empresa = :CODIGO_EMPRESA"),
                                 {{S("SEQUENCIAL_NOTA_ENTRADA"), chave}, {S("CODIGO_CLIENTE"), codigoCliente}, {S("CODIGO_EMPRESA"), codigoEmpresa}});
    if (!query) return std::nullopt;
    // The struct's order is the reverse of the select list: the description is field 1, the number
    // field 0.
    return NotaDevolucao{query->field(1)->asString(), query->field(0)->value()};
}

Recusa RecusaNotaDevolucao()
{
    return {TipoMensagem::Erro,
            S("Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste pedido! Por favor Verifique!"), false};
}

bool VerificaNotaDevolucao(const data::Variant& sequencialPedidoOrigem, const data::Variant& notaSaida)
{
    // An order without an origin answers false before any query. Otherwise true means that no row
    // matched: another situacao, another tipo_documento, or a null notaSaida, which equals
    // nothing.
    if (data::isNull(sequencialPedidoOrigem)) return false;
    return !ExisteLinha(S("SELECT 1 FROM KORVO_NFE.NOTA_FISCAL n WHERE n.sequencial_nota = :nota_saida AND n.tipo_documento = 1"
                          " AND n.situacao = 'A'"),
                        {{S("nota_saida"), notaSaida}});
}

void GravaPedidoCliente(const QString& pedidoCliente, double sequencialPedido)
{
    ConsultaCabecalho(S("UPDATE KORVO_VEN.PEDIDO SET PEDIDO_CLIENTE = :PEDIDO_CLIENTE WHERE sequencial_pedido = :sequencial_pedido"),
                      {{S("PEDIDO_CLIENTE"), pedidoCliente}, {S("sequencial_pedido"), sequencialPedido}})
        ->execSQL();
}

EstadoCobrancaFrete RegraModalidadeFrete(const data::Variant& modalidade, const data::Variant& fechado)
{
    const double codigo = ComoNumero(modalidade);
    // The modality is tested before the order's state, so 1 clears and disables the box even in a
    // closed order. Modality 3 enables it when fechado is 0 and otherwise leaves it as it was.
    if (codigo != 0 && codigo != 3) return {true, false};
    if (ComoNumero(fechado) == 0) return {false, true};
    return {false, std::nullopt};
}

EstadoValorFrete RegraValorFrete(const data::Variant& cobrarFrete, const data::Variant& fechado, bool editando,
                                 const data::Variant& valorFrete)
{
    // Without the charge the field is read-only, and the value is reset only while editing and
    // above 0: editing with 25 resets it, while 25 outside editing or 0 during it does not. With
    // the charge, a closed order keeps the field's present state.
    if (ComoNumero(cobrarFrete) != 1) return {true, editando && ComoNumero(valorFrete) > 0};
    if (ComoNumero(fechado) == 0) return {false, false};
    return {std::nullopt, false};
}

KW_NS_END
