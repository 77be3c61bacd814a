// The checks before an order is saved. Each case starts from an order a clerk typed and saved
// through the screen (demo customer 9160 with its agent 9060, sales team 10, region 1, category 1,
// table 101, condition "001", species 2), breaks one thing in the database, the record or the
// screen's state, and runs the checks on the order in edit; the database is put back afterwards.
#include "tests/order_screen/OrderScreenFixture.h"

#include "orders/VerificacoesPedido.h"
#include "platform/data/Field.h"
#include "shell/U_KORVO.h"
#include "tests/support/Utf8.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

#include <functional>
#include <vector>

namespace kw::testing {
namespace {

// The refusal as "kind:message|focus", or "" when the order passes.
QString Describe(const ResultadoGravacao& r)
{
    // An order that passes gives an empty string, so a case expecting `{}` fails with the whole
    // refusal text shown. A refusal from the team check reads "I:...|team"; a title, when there is
    // one, stands in brackets between the message and the focus.
    if (!r.recusa) return {};
    // Both tables are indexed by the enum's numeric value, so their order must follow the
    // enumerators. A new form or focus needs its entry here, or the index runs past the end.
    static const char* formas[] = {"W", "E", "I", "B"};
    static const char* focos[] = {"", "category", "team", "agent", "species", "port", "return", "delivery"};
    QString d = QString::fromLatin1(formas[int(r.recusa->forma)]) + U(":") + r.recusa->mensagem;
    if (!r.recusa->titulo.isEmpty()) d += U(" [") + r.recusa->titulo + U("]");
    if (r.recusa->foco != FocoRecusa::Nenhum) d += U("|") + QString::fromLatin1(focos[int(r.recusa->foco)]);
    return d;
}

// Fixture for running the checks directly on the list's record, without going through the screen's
// save. `exec` and `field` are public because the case lambdas reach them through an
// `OrderChecks&`, which the class generated by each `TEST_F` may not do with protected members.
class OrderChecks : public OrderScreenTest {
public:
    using OrderScreenTest::exec;
    data::Field* field(const char* nome) const { return list->MainTable->fieldByName(QString::fromLatin1(nome)); }

protected:
    // Saves the baseline order through the screen and returns its key.
    double saveOrder()
    {
        // Goes through the real screen so that the record holds what the screen itself fills in.
        // The key is taken from the list's table while the new order is open, then checked against
        // the database once the screen is done.
        openList();
        double chave = 0;
        newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
            chave = list->MainTable->fieldByName("SEQUENCIAL_PEDIDO")->asFloat();
            typeCustomer(tela);
            // The answer has to be queued before the click, since the question comes up while the
            // click is being handled.
            dialogs->expect(QStringLiteral("Fechar o pedido?"), ui::mrNo);
            click(tela.B_Grava);
        }});
        EXPECT_GT(chave, 0);
        // Guards the later cases: without exactly one stored row under this key they would have no
        // order to work on.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(chave)).toInt(), 1);
        return chave;
    }

    // What the list and the screen give the checks for the demo company (orders by sales team).
    static ContextoGravacao context()
    {
        // Only the two values the baseline needs are set. The limits, visibility flags and
        // callbacks keep their defaults, so a case switches on just the one it is about.
        ContextoGravacao c;
        c.filtroDigitacao = U("E");
        c.empresaLista = 1;
        return c;
    }

    // Runs the checks on the order in edit after the preparation; the database and the record are
    // put back afterwards.
    ResultadoGravacao check(double chave, const std::function<void(ContextoGravacao&)>& prepara, const std::function<void()>& depois = {})
    {
        // The transaction opens before the preparation, so statements run by a case and those run
        // by the checks are undone by the same rollback.
        data::Database& db = *module->Database1;
        db.startTransaction();
        ContextoGravacao c = context();
        ResultadoGravacao r;
        // The record is found and put in edit before the preparation runs, because the cases set
        // fields on it. What they change then differs from the stored order, which the checks on a
        // changed customer or category depend on.
        EXPECT_TRUE(list->MainTable->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), chave));
        list->MainTable->edit();
        try {
            prepara(c);
            r = VerificaGravacaoPedido(*list->MainTable, c);
            // Runs while the record is still in edit and the transaction is open. It is the one
            // moment when derived columns and rows written by the checks can be read; both are
            // gone when this method returns.
            if (depois) depois();
        } catch (const std::exception& e) {
            // An exception becomes a test failure instead of leaving the method, so the cancel and
            // the rollback below still happen and the next case starts from the saved order.
            ADD_FAILURE() << e.what();
        }
        // The edit is dropped without being posted, then the database is rolled back. Leaving out
        // either one would carry a case's change into the next.
        list->MainTable->cancel();
        db.rollback();
        return r;
    }
};

// One saved order serves the whole table, since each run of `check` puts back what it changed.
// Expected texts are compared in full, with the form letter, line breaks, double spaces and focus,
// so a change of wording or of the focused field shows up here.
TEST_F(OrderChecks, EachCheckRefusesWithItsMessage)
{
    const double chave = saveOrder();
    const QString cliente = U("160");
    // The city is reached through the customer's CEP and built as "key - description", the form in
    // which the refusal names it. It is read before the cases run, while the data is unbroken.
    const QString cidade = scalar("SELECT CI.ID_CIDADE || ' - ' || CI.DESCRICAO FROM KORVO_FIN.CLIENTE C, KORVO_FIN.CEP CE, KORVO_FIN.CIDADE CI"
                                  " WHERE C.CODIGO_CLIENTE = 160 AND CE.CEP = C.CEP AND CI.ID_CIDADE = CE.CODIGO_CIDADE")
                               .toString();
    // Taken from the server's date because the SUFRAMA case stores `TRUNC(SYSDATE) - 1`. The test
    // machine's own date could be a different day.
    const QString ontem = DataHoraServidor().date().addDays(-1).toString(U("dd/MM/yyyy"));
    using Prepara = std::function<void(ContextoGravacao&, OrderChecks&)>;
    // Makes a preparation out of SQL alone. Keeping the bare pointer is fine for string literals,
    // which live as long as the program; a temporary string's buffer would not do.
    const auto sql = [](const char* texto) { return [texto](ContextoGravacao&, OrderChecks& t) { t.exec(QString::fromUtf8(texto)); }; };
    // Makes a preparation that sets one column of the record. Name and value are captured by copy
    // because the returned lambda runs long after this call has ended.
    const auto set = [](const char* coluna, QVariant valor) {
        return [coluna, valor](ContextoGravacao&, OrderChecks& t) { t.field(coluna)->setValue(valor); };
    };
    struct Case { const char* nome; Prepara prepara; QString expected; };
    // In the blocking cases the latest history row decides: a release dated yesterday and a block
    // dated now refuse the order. With both dated today at midnight, release 904 counts over block
    // 903, so the larger key settles a tie, not the order of insertion, as the release is inserted
    // first.
    const Case cases[] = {
        {"saved as typed", [](ContextoGravacao&, OrderChecks&) {}, {}},
        {"customer's entity without CEP", sql("UPDATE KORVO_VEN.ENTIDADE SET CEP = NULL WHERE CODIGO_ENTIDADE = 9160"),
         U("W:Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!")},
        // Entity and customer codes are separate numberings: another customer's entity that happens
        // to carry this customer's code is none of this order's business.
        {"another customer's entity numbered as this customer, without CEP",
         [](ContextoGravacao&, OrderChecks& t) {
             // The entity is given no CEP. If the check looked entities up by the customer's code
             // 160, it would find this row and refuse; going through the customer's own entity,
             // 9160, it passes.
             t.exec(U("INSERT INTO KORVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (990160, 160, 'OUTRO CLIENTE')"));
             t.exec(U("INSERT INTO KORVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (990160, 'OUTRO CLIENTE', 990160)"));
         },
         {}},
        {"customer without CEP", sql("UPDATE KORVO_FIN.CLIENTE SET CEP = NULL WHERE CODIGO_CLIENTE = 160"),
         U("W:Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!")},
        {"entity's CEP without city", sql("UPDATE KORVO_FIN.CEP SET CODIGO_CIDADE = NULL WHERE CEP = (SELECT CEP FROM KORVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 9160)"),
         U("W:Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: 79002-000")},
        {"customer's CEP without city",
         [](ContextoGravacao&, OrderChecks& t) {
             // A new CEP row is used so that only the customer points to one without a city. The
             // entity keeps its own CEP and passes its check, which leaves the refusal to name the
             // customer's.
             t.exec(U("INSERT INTO KORVO_FIN.CEP (CEP, LOGRADOURO) VALUES ('79999-000', 'RUA SEM CIDADE')"));
             t.exec(U("UPDATE KORVO_FIN.CLIENTE SET CEP = '79999-000' WHERE CODIGO_CLIENTE = 160"));
         },
         U("W:Verifique o cadastro de CEP!\rCidade não informada para o CEP do cliente!\rCEP: 79999-000")},
        {"city without IBGE code",
         sql("UPDATE KORVO_FIN.CIDADE SET CODIGO_MUNICIPIO_IBGE = NULL WHERE ID_CIDADE = (SELECT CE.CODIGO_CIDADE FROM KORVO_FIN.CEP CE, "
             "KORVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = 160 AND CE.CEP = C.CEP)"),
         U("W:Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: ") + cidade},
        {"no region anywhere",
         [](ContextoGravacao&, OrderChecks& t) {
             // Both sources are emptied, the customer's region and the one already in the order,
             // because the refusal is for an order that can get its region from neither.
             t.exec(U("UPDATE KORVO_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE CODIGO_CLIENTE = 160"));
             t.field("SEQUENCIAL_REGIAO_VENDA")->clear();
         },
         U("I: Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma região \r"
           " na tela de seleção de pedidos.")},
        {"reserved number without series",
         [](ContextoGravacao& c, OrderChecks& t) {
             // The reserved number counts as a field on the screen here, so it has to be marked
             // visible as well as filled in. The series is left empty on purpose.
             c.numeroReservadoVisivel = true;
             t.field("NUMERO_RESERVADO_NOTA")->setValue(123);
         },
         U("W:O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor Verifique!")},
        {"reserved number another order holds",
         [](ContextoGravacao& c, OrderChecks& t) {
             // The reservation covers the range 123 to 123 in series 1 and belongs to order 7. The
             // order in edit asks for the same number and series, and the refusal carries the same
             // text as the stored reason.
             c.numeroReservadoVisivel = true;
             t.exec(U("INSERT INTO KORVO_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, MOTIVO, SEQUENCIAL_PEDIDO)"
                      " VALUES (900, '1', 123, 123, 'Numeração Reservada para o Pedido 7', 7)"));
             t.field("NUMERO_RESERVADO_NOTA")->setValue(123);
             t.field("SERIE_RESERVADO_NOTA")->setValue(U("1"));
         },
         U("W:Numeração de Nota Fiscal Reservada não permitida! Numeração Reservada para o Pedido 7! Verifique!")},
        {"no sales team", set("CODIGO_EQUIPE_VENDA", QVariant()), U("I:Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique.")},
        {"a team that is not the user's", set("CODIGO_EQUIPE_VENDA", U("99")),
         U("I:O usuário \"") + UsuarioAtual() + U("\" não possui permissão de cadastro de pedidos\rna Equipe de Venda informada ou a equipe de venda "
                                                  "não existe.\r\rInforme uma Equipe de Venda válida!|team")},
        {"an agent outside the team", set("CODIGO_EQUIPE_VENDA", U("20")),
         U("W:Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !|agent")},
        {"blocked customer",
         sql("INSERT INTO KORVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (901, SYSDATE - 1, 'L', 160),"
             " (902, SYSDATE, 'B', 160)"),
         U("E:Não é possível realizar esta operação com um Cliente Bloqueado!")},
        {"released again on the same day",
         sql("INSERT INTO KORVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (904, TRUNC(SYSDATE), 'L', 160),"
             " (903, TRUNC(SYSDATE), 'B', 160)"),
         {}},
        {"customer not the agent's", sql("DELETE FROM KORVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 160"),
         U("E:Esse Cliente não é deste Representante!")},
        {"blocked price table",
         sql("INSERT INTO KORVO_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DATA, SITUACAO)"
             " SELECT 900, SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, SYSDATE + 1, 'B' FROM KORVO_VEN.TABELA_PRECO WHERE NUMERO_TABELA = 101"),
         U("E:Não é possível realizar esta operação com uma Tabela Bloqueada!")},
        {"condition not for the customer's situation", sql("DELETE FROM KORVO_FIN.CONDICAO_SITUACAO"),
         U("E:Esta Condição de Pagamento não é autorizada para este Cliente!")},
        {"species not the agent's", sql("DELETE FROM KORVO_FIN.ESPECIE_COBRANCA_REPRES"),
         U("E:Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!")},
        {"species not the customer's",
         [](ContextoGravacao& c, OrderChecks& t) {
             // The flag turns on the check against the customer's own list of species, which is
             // then emptied. The agent's list is untouched, so the refusal is the customer's one,
             // and it sends the focus to the species.
             c.especiePagamentoCliente = 1;
             t.exec(U("DELETE FROM KORVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = 160"));
         },
         U("E:Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a Condição de Pagamento!|species")},
        {"category not the agent's", sql("DELETE FROM KORVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE"),
         U("I:Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!")},
        {"category not allowed for the company", sql("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET PERMISSAO_EMPRESA = 1"),
         U("I:Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!")},
        {"customer's category with filter 3",
         sql("UPDATE KORVO_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 3; DELETE FROM KORVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE"), {}},
        {"promotional discount above the limit",
         [](ContextoGravacao& c, OrderChecks& t) {
             // 5.5 against a limit of 5 is refused. The next case leaves its limit at the default
             // and types 80, which passes because a limit of 0 means no limit.
             c.promocionalAte = 5;
             t.field("DESCONTO_PROMOCIONAL")->setValue(5.5);
         },
         U("E:O desconto promocional informado é maior que o desconto promocional máximo permitido.")},
        {"a limit of 0 is none", set("DESCONTO_DUPLICATA", 80), {}},
        {"section not the customer's",
         [](ContextoGravacao&, OrderChecks& t) {
             // The customer gets section 1 as its own, and the order asks for section 2.
             t.exec(U("INSERT INTO KORVO_VEN.SECAO_COMERCIAL_CLIENTE (CODIGO_CLIENTE, ID_SECAO_COMERCIAL) VALUES (160, 1)"));
             t.field("ID_SECAO_COMERCIAL")->setValue(2);
         },
         U("E:Seção inválida para o cliente informado !")},
        {"SUFRAMA expired",
         sql("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1; UPDATE KORVO_FIN.CLIENTE SET SUFRAMA = '123', "
             "DATA_VALIDADE_SUFRAMA = TRUNC(SYSDATE) - 1 WHERE CODIGO_CLIENTE = 160"),
         U("E:A data de validade SUFRAMA deste cliente venceu dia ") + ontem +
             U("!\r\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não valide clientes suframa.")},
        {"SUFRAMA without validity",
         sql("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1; UPDATE KORVO_FIN.CLIENTE SET SUFRAMA = '123', "
             "DATA_VALIDADE_SUFRAMA = NULL WHERE CODIGO_CLIENTE = 160"),
         U("E:A data de validade SUFRAMA deste cliente venceu dia !\r\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não "
           "valide clientes suframa.")},
        {"return invoice missing", [](ContextoGravacao& c, OrderChecks&) { c.notaDevolucaoVisivel = true; },
         U("E:Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor verifique!|return")},
        {"delivery date the export needs", [](ContextoGravacao& c, OrderChecks&) { c.layoutExportacaoDados = 5; },
         U("I:É necessário informar a data de entrega!|delivery")},
        {"inactive customer", sql("UPDATE KORVO_VEN.ENTIDADE SET ATIVA = 0 WHERE CODIGO_ENTIDADE = 9160"),
         U("E:Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
        {"inactive agent", sql("UPDATE KORVO_VEN.ENTIDADE SET ATIVA = 0 WHERE CODIGO_ENTIDADE = 9060"),
         U("E:Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
        {"freight charged with modality 1",
         [](ContextoGravacao&, OrderChecks& t) {
             // Charging freight is accepted for modalities 0 and 3 only, so the same flag is
             // refused with 1 here and passes with 3 in the next case.
             t.field("CODIGO_MODALIDADE_FRETE")->setValue(1);
             t.field("COBRAR_FRETE_VENDA")->setValue(1);
         },
         U("E:Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ")},
        {"freight charged with modality 3",
         [](ContextoGravacao&, OrderChecks& t) {
             t.field("CODIGO_MODALIDADE_FRETE")->setValue(3);
             t.field("COBRAR_FRETE_VENDA")->setValue(1);
         },
         {}},
        {"category change of a shipped order",
         [](ContextoGravacao&, OrderChecks& t) {
             // Category 2 is made to differ from the order's category 1 in the entry consistency
             // parameter. The message names both, the stored category and the one in edit. The
             // shipped status set below is what brings the refusal.
             t.exec(U("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET GERA_CONSISTENCIA_ENTRADA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2"));
             t.field("SITUACAO_PED")->setValue(U("Expedido"));
             t.field("SEQUENCIAL_CATEGORIA_PEDIDO")->setValue(2);
         },
         U("I:Não é permitido alterar a Categoria Pedido 1 para categoria 2, pois divergem no parâmetro Gera Consistência Entrada.\r"
           "Informe uma categoria com o parâmetro Gera Consistência Entrada, parametrizado conforme a categoria anterior, ou caso \r"
           "seja necessário gere um novo pedido com a categoria desejada, e transfira as caixas expedidas pelo programa de "
           "\"Exportação Produtos Expedidos\".")},
        {"category change of an order not in shipping",
         [](ContextoGravacao&, OrderChecks& t) {
             // The same difference between categories as in the case before, but the status is
             // left as saved, and the change is accepted.
             t.exec(U("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET GERA_CONSISTENCIA_ENTRADA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2"));
             t.field("SEQUENCIAL_CATEGORIA_PEDIDO")->setValue(2);
         },
         {}},
        {"per-order limit", [](ContextoGravacao& c, OrderChecks&) { c.ultrapassouLimitePedido = [] { return true; }; },
         U("B:Valor do Pedido Ultrapassou o limite por pedido do Cliente ! [.:: Advertência ::.]")},
        {"credit of a changed customer",
         [](ContextoGravacao& c, OrderChecks& t) {
             // The customer's code and its entity's code are changed together, 160 with 9160 to
             // 161 with 9161, so the record stays consistent and the credit limit is the one thing
             // to refuse.
             c.ultrapassouLimiteCredito = [] { return true; };
             t.field("CODIGO_CLIENTE")->setValue(161);
             t.field("CODIGO_ENTIDADE_CLIENTE")->setValue(9161);
         },
         U("B:Valor do Pedido Ultrapassou o limite de Crédito do Cliente ! [.:: Advertência ::.]")},
        {"credit not asked when only other columns changed",
         [](ContextoGravacao& c, OrderChecks& t) {
             // The callback would report the limit as exceeded, so the order can pass only if a
             // change of delivery date alone does not bring its answer into play.
             c.ultrapassouLimiteCredito = [] { return true; };
             t.field("DATA_ENTREGA")->setValue(QDateTime::currentDateTime());
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // `check` hands a preparation just the context, so the wrapper adds the fixture, which the
        // table's lambdas need to reach the database and the record.
        EXPECT_EQ(Describe(check(chave, [&](ContextoGravacao& contexto) { c.prepara(contexto, *this); })), c.expected);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO_MAT.INUTILIZACAO_NFE").toInt(), 0) << "a check's statements go with the rollback";
}

// Clears keys the checks have to work out again and reads them back before the edit is cancelled,
// joined into one string so that a failure shows all the derived columns at once.
TEST_F(OrderChecks, TheDerivedColumnsAreWrittenIntoTheRecord)
{
    const double chave = saveOrder();
    // Both agreements belong to customer 161, and the expected "3+4" is the financial pair of the
    // first row. Taking the largest of each column would give 3+9, and the instruction discounts
    // would give 1+2 or 5+6.
    exec("INSERT INTO KORVO_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, DESCONTO_FINANCEIRO, DESCONTO_FINANCEIRO_ACRESCIDO,"
         " DESCONTO_INSTRUCAO, DESCONTO_INSTRUCAO_ACRESCIDO) VALUES (1, 161, 3, 4, 1, 2), (2, 161, 0, 9, 5, 6)");
    struct Case { const char* nome; double modalidade; bool trocaCliente; const char* esperado; };
    // freight type / price table key / condition key / team / agreement value + added / taxpayer situation
    const Case cases[] = {
        {"unchanged parties keep the agreement and the situation", 2, false, "F/1/1/1//N"},
        {"another customer takes its agreement", 0, true, "C/1/1/1/3+4/N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        QString derivadas;
        const ResultadoGravacao r = check(
            chave,
            [&](ContextoGravacao&) {
                field("CODIGO_MODALIDADE_FRETE")->setValue(c.modalidade);
                // The keys are emptied while the typed number, condition and team stay in the
                // record, so a 1 read back afterwards was written by the checks and not left over
                // from the save.
                field("SEQUENCIAL_TABELA_PRECO")->clear();
                field("SEQUENCIAL_CONDICAO_PAGAMENTO")->clear();
                field("ID_EQUIPE_VENDA")->clear();
                if (c.trocaCliente) {
                    field("CODIGO_CLIENTE")->setValue(161);
                    field("CODIGO_ENTIDADE_CLIENTE")->setValue(9161);
                }
            },
            [&] {
                // A null column becomes an empty string rather than 0, which keeps "no agreement"
                // apart from an agreement of zero.
                const auto t = [&](const char* n) { return field(n)->isNull() ? QString() : QString::number(field(n)->asFloat()); };
                const QString acordo = field("CONDICAO_DESCONTO_VALOR")->isNull() ? QString() : t("CONDICAO_DESCONTO_VALOR") + U("+") + t("CONDICAO_DESCONTO_ACRESCER");
                derivadas = field("TIPO_FRETE")->asString() + U("/") + t("SEQUENCIAL_TABELA_PRECO") + U("/") + t("SEQUENCIAL_CONDICAO_PAGAMENTO") + U("/") +
                            t("ID_EQUIPE_VENDA") + U("/") + acordo + U("/") + field("SITUACAO_SINTEGRA")->asString();
            });
        // Checked along with the derived values because a refused order could stop before all of
        // them are written, and the refusal text would then explain the difference.
        EXPECT_EQ(Describe(r), QString());
        EXPECT_EQ(derivadas, U(c.esperado));
    }
}

// The order keeps its region; its sector is the region's, written into the record by the checks and
// read back with the region by the list.
TEST_F(OrderChecks, AnOrderHasItsRegionsSectorWhenCheckedAndWhenReadBack)
{
    // Both rows must exist before the order is typed: the order takes its region from the
    // customer, and representative 60 has to serve region 3 as well.
    exec("UPDATE KORVO_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 3 WHERE CODIGO_CLIENTE = 160");
    exec("INSERT INTO KORVO_FIN.REGIAO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA) VALUES (60, 3)");
    const double chave = saveOrder();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SEQUENCIAL_REGIAO_VENDA FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(chave)).toInt(), 3);
    // Reopening makes the list read the order from the database again, so the sector seen below
    // comes from the list's query and not from a value left in memory.
    list->MainTable->close();
    list->MainTable->open();
    ASSERT_TRUE(list->MainTable->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), chave));
    EXPECT_EQ(field("SEQUENCIAL_SETOR_VENDA")->asFloat(), 2) << "region 3 belongs to sector 2";

    // Moved to a region of the other sector: the checks write that region's sector into the record.
    double setorVerificado = 0;
    // The sector is copied out in the second callback because the cancel at the end of `check`
    // restores the old one. Going from region 3 to region 1 should turn sector 2 into sector 1.
    EXPECT_EQ(Describe(check(chave, [&](ContextoGravacao&) { field("SEQUENCIAL_REGIAO_VENDA")->setValue(1); },
                             [&] { setorVerificado = field("SEQUENCIAL_SETOR_VENDA")->asFloat(); })),
              QString());
    EXPECT_EQ(setorVerificado, 1);
}

TEST_F(OrderChecks, ANetworkDistributionSwitchedOffIsDeletedWithTheSave)
{
    // The distribution hangs on an item and not on the order itself, so an item row is needed to
    // link the two.
    const double chave = saveOrder();
    exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = %1").arg(chave));
    exec(QStringLiteral("INSERT INTO KORVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO)"
                        " VALUES (99001, %1, 1, 1, 0)").arg(chave));
    exec("INSERT INTO KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 99001)");
    // The flag was set behind the list's back. The list is rebuilt so that the record starts with
    // 1, and setting it to 0 is then a real change from on to off.
    list.reset();
    openList();
    // Starts at a value no count can have, so the expectation fails if the second callback never
    // runs.
    int durante = -1;
    check(chave, [&](ContextoGravacao&) { field("DISTRIBUICAO_REDE")->setValue(0); },
          [&] { durante = scalar("SELECT COUNT(*) FROM KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE").toInt(); });
    EXPECT_EQ(durante, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE").toInt(), 1) << "undone with the save";
    // The flag stays at 1 this time. The variable still holds 0 from the first run, so reading 1
    // shows that this run counted again and that the checks left the row alone.
    check(chave, [&](ContextoGravacao&) {}, [&] { durante = scalar("SELECT COUNT(*) FROM KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE").toInt(); });
    EXPECT_EQ(durante, 1) << "kept while the order keeps it";
}

// Products 1 and 2 share a tax group and product 3 has none. Changing the order's category must
// then be refused for the first two until their group has an entry for the new category and the
// order's destination.
TEST_F(OrderChecks, ACategoryChangeNeedsATaxGroupForEveryItem)
{
    const double chave = saveOrder();
    exec("INSERT INTO KORVO_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO_ICMS, DESCRICAO) VALUES (1, 'G01', 'CARNES')");
    exec("UPDATE KORVO_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 1 WHERE SEQUENCIAL_PRODUTO IN (1, 2)");
    // The description is made longer than 20 characters so that the cut is visible: "CONTRAFILE
    // BOVINO RESFRIADO EM PECAS" appears in the message as "CONTRAFILE BOVINO RE".
    exec("UPDATE KORVO_VEN.PRODUTO SET DESCRICAO = 'CONTRAFILE BOVINO RESFRIADO EM PECAS' WHERE SEQUENCIAL_PRODUTO = 2");
    // Gives the items the keys 99001 to 99003, one for each product.
    for (int produto : {1, 2, 3})
        exec(QStringLiteral("INSERT INTO KORVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO)"
                            " VALUES (%1, %2, %3, 1, 0)")
                 .arg(99000 + produto)
                 .arg(chave)
                 .arg(produto));
    list.reset();
    openList();
    ASSERT_TRUE(list->MainTable->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), chave));
    // The destination is read from the order because it is used twice, in the expected message and
    // in the row that cures the refusal. An empty one would make both meaningless, so the test
    // stops there.
    const QString uf = field("CODIGO_REGIAO_UF")->asString();
    ASSERT_FALSE(uf.isEmpty());
    const auto paraCategoria2 = [this](ContextoGravacao&) { field("SEQUENCIAL_CATEGORIA_PEDIDO")->setValue(2); };
    // The product without a group is no item of a group; each description cut to 20 characters.
    EXPECT_EQ(Describe(check(chave, paraCategoria2)),
              U("B:Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria 2 e destino ") + uf +
                  U("\rGrupo ICMS: G01\rProdutos: \r1001 PICANHA BOVINA RESFR\r1002 CONTRAFILE BOVINO RE [Digitação Pedido Venda]"));
    // One row for group, category and destination is enough for both products, since the entry
    // belongs to the group and not to the product.
    exec(QStringLiteral("INSERT INTO KORVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO)"
                        " VALUES (1, 1, 2, '%1')").arg(uf));
    EXPECT_EQ(Describe(check(chave, paraCategoria2)), QString());
}

TEST_F(OrderChecks, AReservedNumberIsRecordedForTheOrderAndKeptOnItsNextSave)
{
    // Packs the count and the row's values into one string. The leading 1 in the expected text
    // means that the order has a single reservation, so a duplicate would show even with the same
    // values.
    const double chave = saveOrder();
    const QString reservas = QStringLiteral("SELECT COUNT(*) || '/' || MAX(SERIE) || '/' || MAX(NUMERO_INICIAL) || '/' || MAX(NUMERO_FINAL) || '/' || MAX(MOTIVO)"
                                            " FROM KORVO_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = %1").arg(chave);
    const QString esperado = QStringLiteral("1/1/123/123/Numeração Reservada para o Pedido %1").arg(chave);
    QString primeira;
    QString segunda;
    const ResultadoGravacao r = check(
        chave,
        [&](ContextoGravacao& c) {
            c.numeroReservadoVisivel = true;
            field("NUMERO_RESERVADO_NOTA")->setValue(123);
            field("SERIE_RESERVADO_NOTA")->setValue(U("1"));
        },
        [&] {
            // Read before the rollback, as the reservation exists only inside the transaction
            // opened by `check`.
            primeira = scalar(reservas).toString();
            // A second direct call stands for the order's next save. It must neither object to the
            // order's own number nor add a row, so the text read after it has to equal the first.
            EXPECT_FALSE(GeraRegistroNumeroReservado(*list->MainTable)) << "its own reservation is no other order's";
            segunda = scalar(reservas).toString();
        });
    EXPECT_EQ(Describe(r), QString());
    EXPECT_EQ(primeira, esperado);
    EXPECT_EQ(segunda, esperado);
}

// The taxpayer service answers as scripted; it is never reached for an individual.
TEST_F(OrderChecks, TheTaxpayerSituationFollowsTheServicesAnswer)
{
    // After the person type, the service's code and whether it fails come the expected situation
    // letter, then how many occurrences, blocks and calls the query should add.
    struct Case { const char* tipoPessoa; int codigo; bool falha; char situacao; int ocorrencias; int bloqueios; int consultas; };
    // Codes 0 and -1 give H with an occurrence recorded; code 1 gives B and a block as well. An
    // unlisted code such as 7, or a failing service, gives N and records nothing. The individual's
    // case carries code 1 to show that it has no effect when the service is not called.
    const Case cases[] = {
        {"J", 0, false, 'H', 1, 0, 1},  {"J", -1, false, 'H', 1, 0, 1}, {"J", 1, false, 'B', 1, 1, 1},
        {"J", 7, false, 'N', 0, 0, 1},  {"J", 0, true, 'N', 0, 0, 1},   {"F", 1, false, 'H', 0, 0, 0},
    };
    const QString cnpj = scalar("SELECT CGC FROM KORVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 160").toString();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tipoPessoa << " " << c.codigo << (c.falha ? " failing" : ""));
        exec(QStringLiteral("UPDATE KORVO_FIN.CLIENTE SET TIPO_PESSOA = '%1' WHERE CODIGO_CLIENTE = 160").arg(QLatin1String(c.tipoPessoa)));
        // These cases run without a rollback and their rows add up, so each compares the counts
        // before and after instead of expecting totals.
        const int ocorrencias = scalar("SELECT COUNT(*) FROM KORVO_FIN.OCORRENCIA_CLIENTE").toInt();
        const int bloqueios = scalar("SELECT COUNT(*) FROM KORVO_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE TIPO = 'B' AND TIPO_MOTIVO = 7").toInt();
        int consultas = 0;
        // The scripted service refers to this iteration's locals, so it must be taken out again
        // before the iteration ends; otherwise a later query would call into variables that no
        // longer exist.
        RegistraConsultaContribuinte([&](const QString& doc, const QString& uf, double empresa, QString& resposta) {
            // Counted before the failure is thrown, so a service that fails still counts as asked
            // once.
            ++consultas;
            EXPECT_EQ(doc, cnpj);
            EXPECT_FALSE(uf.isEmpty());
            EXPECT_EQ(empresa, 1);
            if (c.falha) throw std::runtime_error("connection refused");
            resposta = QStringLiteral("<retConsCad><cStat>%1</cStat></retConsCad>").arg(c.codigo);
            return c.codigo;
        });
        EXPECT_EQ(ConsultaSituacaoSefazCliente(160, 1), QLatin1Char(c.situacao));
        // An empty function removes the service. The two queries at the end of the test rely on
        // this, as they expect an answer with none registered.
        RegistraConsultaContribuinte({});
        EXPECT_EQ(consultas, c.consultas);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO_FIN.OCORRENCIA_CLIENTE").toInt() - ocorrencias, c.ocorrencias);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE TIPO = 'B' AND TIPO_MOTIVO = 7").toInt() - bloqueios, c.bloqueios);
    }
    // The newest occurrence is the one from the third case, code 1, because the cases after it
    // record none. Its file name is the customer's document number followed by the day as
    // ddMMyyyy, and the stored content is the service's reply unchanged.
    const QString arquivo = cnpj + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml");
    EXPECT_EQ(scalar("SELECT NOME_ARQUIVO || '|' || ARQUIVO || '|' || HISTORICO || '|' || TIPO_CONSULTA FROM KORVO_FIN.OCORRENCIA_CLIENTE"
                     " WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = (SELECT MAX(SEQUENCIAL_OCORRENCIA_CLIENTE) FROM KORVO_FIN.OCORRENCIA_CLIENTE)")
                  .toString(),
              arquivo + U("|<retConsCad><cStat>1</cStat></retConsCad>|Consulta Automática Sefaz|Z"));
    // The last case left the customer as an individual, so H comes back without any service.
    // Turned into a firm below, the same customer gets N.
    EXPECT_EQ(ConsultaSituacaoSefazCliente(160, 1), QLatin1Char('H')) << "an individual, with no service";
    exec("UPDATE KORVO_FIN.CLIENTE SET TIPO_PESSOA = 'J' WHERE CODIGO_CLIENTE = 160");
    EXPECT_EQ(ConsultaSituacaoSefazCliente(160, 1), QLatin1Char('N')) << "a firm, with no service: not checked";
}

// A save the checks refuse, worked through the screen: the message, nothing written, the order
// still in the screen to be corrected and saved.
TEST_F(OrderChecks, ARefusedSaveWritesNothingAndLeavesTheOrderInEdit)
{
    // The two callbacks run one after the other on the same screen: the first ends with the
    // refused save, the second finds the order still open, lifts the block and saves again.
    openList();
    const int antes = orderCount();
    const QString bloqueado = U("Não é possível realizar esta operação com um Cliente Bloqueado!");
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  // The complete header saves the order as its first item is asked for.
                  EXPECT_TRUE(typeCustomer(tela));
                  // From here on the order exists in the database, so the refused save is an
                  // update. What must not reach the table is the note typed next, not the order's
                  // row.
                  EXPECT_EQ(orderCount(), antes + 1);
                  typeInto(tela.DBMemo5, "CLIENTE BLOQUEADO");
                  // Blocked meanwhile by the finance department.
                  exec("INSERT INTO KORVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (990, SYSDATE, 'B', 160)");
                  // The dialogs are expected in the order they appear: the closing question first,
                  // then the refusal from the checks.
                  dialogs->expect(QStringLiteral("Fechar o pedido?"), ui::mrNo);
                  dialogs->expect(bloqueado);
                  click(tela.B_Grava);
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) {
                  EXPECT_TRUE(tela.isModal());
                  // The record must still be in edit and the typed note still in its box, or the
                  // clerk would have to enter the order again after the block is lifted.
                  EXPECT_EQ(list->MainTable->state(), data::DataSetState::Edit);
                  EXPECT_EQ(tela.DBMemo5->toPlainText(), "CLIENTE BLOQUEADO");
                  EXPECT_EQ(orderCount(), antes + 1);
                  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO_VEN.PEDIDO WHERE OBSERVACAO_PEDIDO = 'CLIENTE BLOQUEADO'").toInt(), 0);
                  // A transaction left open by the refused save would take in the release inserted
                  // below and whatever the session does next.
                  EXPECT_FALSE(module->Database1->inTransaction());
                  // Dated one hour ahead (1/24 of a day) so that the release is later than the
                  // block even when both are inserted within the same second.
                  exec("INSERT INTO KORVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (991, SYSDATE + 1 / 24, 'L', 160)");
                  dialogs->expect(QStringLiteral("Fechar o pedido?"), ui::mrNo);
                  click(tela.B_Grava);
              }});
    // The count has not moved since the header was saved, so the accepted save updated the same
    // order, and the note is now found once.
    EXPECT_EQ(orderCount(), antes + 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO_VEN.PEDIDO WHERE OBSERVACAO_PEDIDO = 'CLIENTE BLOQUEADO'").toInt(), 1);
}

} // namespace
} // namespace kw::testing
