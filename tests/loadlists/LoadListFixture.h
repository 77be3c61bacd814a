/*
 * Prepares the data and drives the screen for tests that put orders on load lists. Orders and load
 * lists are written straight to the tables, so a test creates them first, then calls
 * listaPronta(), criaTela() and mostra() in that order: the screen takes its filter from the list
 * shown before it. mostra() runs the steps while the screen is modal and destroys it at the end.
 * Afterwards romaneioDe() and ordemDe() read the saved state from the database and not from the
 * screen. Counters in the fixture keep the keys of new rows apart within a test.
 */
#pragma once
// The order list on a fresh demo database with the demo orders and load lists out of the way
// (cancelled, sent), and orders of the test's own: one item each, emitted today by default, of
// customers and agents whose registrations every load-list query joins. A Marchant agent (90, the
// entity of customer 162) is added. The load-list services are registered as at the library's start.
#include "tests/orders_list/OrderListFixture.h"

#include "loadlists/U_Adiciona_Pedido_Romaneio.h"
#include "loadlists/U_Adiciona_Pedido_Romaneio_Carregamento.h"
#include "loadlists/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "orders/ServicosPedido.h"
#include "platform/grid/GridView.h"
#include "tests/support/Utf8.h"

#include <QGroupBox>
#include <QLabel>
#include <QTreeView>

namespace kw::testing {

// The values of one new order. A test sets just the fields it is about and leaves the rest at
// these defaults.
struct NovoPedido {
    int cliente = 160;
    int agente = 60;
    int especie = 2;
    const char* situacao = "A";
    int fechado = 1;
    int emissao = 0;        // days from today
    // Also days from today, so the default delivery is tomorrow.
    int entrega = 1;
    // A null pointer is written as SQL NULL; a text is written in quotes.
    const char* sintegra = nullptr;
    int categoria = 1;
    double quantidade = 10;
    double valorUnitario = 10;
    const char* tipoUnidade = "P";
    int produto = 1;
    const char* usuario = "ADMIN";
    int regiao = 1;
    int equipe = 1;
    int modalidade = 0;
    // When false the order gets no item row, and produto, quantidade, valorUnitario and
    // tipoUnidade are not used.
    bool comItem = true;
};

class LoadListTest : public OrderListTest {
protected:
    void SetUp() override
    {
        OrderListTest::SetUp();
        // The services are shared by the whole program, so they are set back to their defaults
        // before the load-list ones are registered.
        ServicosDoPedido() = ServicosPedido();
        RegistraRomaneio();
        ConsultaCadastroSefaz() = {};
        // No WHERE is needed: the test's own orders are inserted after SetUp, so this reaches only
        // the rows already there.
        exec(U("UPDATE KORVO_VEN.PEDIDO SET SITUACAO = 'C'"));
        exec(U("UPDATE KORVO_VEN.ROMANEIO SET EXPEDIDO = 1"));
        exec(U("UPDATE KORVO_VEN.PARAMETROS SET UTILIZA_ORDEM_CARREGAMENTO = 0, UTILIZA_ORDEM_ENTREGA = 0"));
        exec(U("INSERT INTO KORVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (90, 'REPASSE', 'R')"));
        exec(U("INSERT INTO KORVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, NOME_FANTASIA, ID_ENTIDADE, VENDA_PADRAO, ID_TIPO_COMISSAO) "
               "SELECT 90, 'MARCHANT', 'MARCHANT', ID_ENTIDADE, 1, 90 FROM KORVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 162"));
        // Ties agent 90 to charge type 2, the default especie of NovoPedido, so an order of that
        // agent needs no other charge type.
        exec(U("INSERT INTO KORVO_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE, PEDIDO_MINIMO) VALUES (2, 90, 0)"));
    }
    void TearDown() override
    {
        // Cleared again so that nothing registered here reaches the tests that run next in the
        // same process.
        ServicosDoPedido() = ServicosPedido();
        ConsultaCadastroSefaz() = {};
        OrderListTest::TearDown();
    }

    // The order list searched over the test's period (the screens read its company and period).
    TF_DigitacaoPedido& listaPronta()
    {
        TF_DigitacaoPedido& l = showList();
        searchLastMonths(l);
        return l;
    }

    // Inserts an order and returns its key, which is also its number. Keys rise by one from
    // 900001, so creation order is also the order by SEQUENCIAL_PEDIDO.
    double novoPedido(const NovoPedido& p = {})
    {
        const double id = ++ultimo_;
        const QString nulo = QStringLiteral("NULL");
        exec(QStringLiteral("INSERT INTO KORVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
                            "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SITUACAO, FECHADO, "
                            "DATA, DATA_EMISSAO, DATA_ENTREGA, SITUACAO_SINTEGRA, USUARIO_DIGITACAO, SEQUENCIAL_REGIAO_VENDA, ID_EQUIPE_VENDA, "
                            "CODIGO_MODALIDADE_FRETE, TIPO_FRETE, ORDEM_CARREGAMENTO) "
                            "VALUES (%1, %1, 1, %2, %3, 1, 1, %4, %5, '%6', %7, TRUNC(SYSDATE) + %8, TRUNC(SYSDATE) + %8, TRUNC(SYSDATE) + %9, %10, "
                            "'%11', %12, %13, %14, 'C', 0)")
                 .arg(id)
                 .arg(p.cliente)
                 .arg(p.agente)
                 .arg(p.categoria)
                 .arg(p.especie)
                 .arg(QString::fromLatin1(p.situacao))
                 .arg(p.fechado)
                 .arg(p.emissao)
                 .arg(p.entrega)
                 .arg(p.sintegra ? QStringLiteral("'%1'").arg(QString::fromLatin1(p.sintegra)) : nulo)
                 .arg(QString::fromLatin1(p.usuario))
                 .arg(p.regiao)
                 .arg(p.equipe)
                 .arg(p.modalidade));
        if (p.comItem)
            novoItem(id, p.produto, p.quantidade, p.valorUnitario, p.tipoUnidade);
        return id;
    }
    // expedido is put into the statement as it stands, without quotes: the text NULL or a number.
    // Items have their own key counter, so an order can be given several.
    void novoItem(double pedido, int produto, double quantidade, double valor, const char* tipo, const QString& expedido = QStringLiteral("NULL"))
    {
        exec(QStringLiteral("INSERT INTO KORVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                            "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, QUANTIDADE_EXPEDIDO) VALUES (%1, %2, %3, %4, %5, '%6', %7)")
                 .arg(++ultimoItem_)
                 .arg(pedido)
                 .arg(produto)
                 .arg(quantidade)
                 .arg(valor)
                 .arg(QString::fromLatin1(tipo))
                 .arg(expedido));
    }
    // A load list as another screen left it: its orders linked with their loading orders.
    double romaneioExistente(const std::vector<std::pair<double, int>>& pedidos, const char* usuario = "ADMIN", int dias = 0, int expedido = 0)
    {
        // The first load list of a test is number 801.
        const double numero = 800 + ++romaneios_;
        // dias counts back from now: 2 dates the load list two days ago.
        exec(QStringLiteral("INSERT INTO KORVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, EXPEDIDO) "
                            "VALUES (%1, 1, SYSDATE - %2, 1, '%3', %4)")
                 .arg(numero)
                 .arg(dias)
                 .arg(QString::fromLatin1(usuario))
                 .arg(expedido));
        for (const auto& [pedido, ordem] : pedidos)
            exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = %1, ORDEM_CARREGAMENTO = %2 WHERE SEQUENCIAL_PEDIDO = %3")
                     .arg(numero)
                     .arg(ordem)
                     .arg(pedido));
        return numero;
    }

    // Returned as a Variant so that a test can tell an order on no load list (null) from one with
    // a number.
    static data::Variant romaneioDe(double pedido)
    {
        return scalar(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido));
    }
    static int ordemDe(double pedido)
    {
        return scalar(QStringLiteral("SELECT ORDEM_CARREGAMENTO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)).toInt();
    }
    static int totalRomaneios() { return scalar(U("SELECT COUNT(*) FROM KORVO_VEN.ROMANEIO")).toInt(); }

    // Orders of the grid in its order (by SEQUENCIAL_PEDIDO).
    static QStringList pedidosDaGrade(data::DataSet& ds)
    {
        QStringList numeros = columnValues(ds, QStringLiteral("SEQUENCIAL_PEDIDO"));
        // The dataset is left on its first row whatever row was current before. A closed dataset
        // is not moved.
        if (ds.active())
            ds.first();
        return numeros;
    }

    // Selects the grid's rows of these orders as a user does: a click on the first, Ctrl+click on the others.
    static void seleciona(grid::GridView& grade, data::DataSet& ds, const std::vector<double>& pedidos)
    {
        const QStringList numeros = pedidosDaGrade(ds);
        bool primeiro = true;
        for (double pedido : pedidos) {
            // The key's place in the dataset is used as the row number in the grid.
            const int linha = static_cast<int>(numeros.indexOf(QString::number(pedido)));
            ASSERT_GE(linha, 0) << "order " << pedido << " is not in the grid";
            // The first click has no modifier, so it replaces an earlier selection. The order
            // named last is clicked last and ends up as the focused one, which matters where a
            // screen looks at the focused order.
            ASSERT_EQ(userinput::clickCell(grade.tree(), linha, 1, primeiro ? Qt::NoModifier : Qt::ControlModifier), QString());
            primeiro = false;
        }
    }

    // The screen the order list's service makes (with loading order or not), shown modally while
    // the steps run.
    TF_AdicionaPedidoRomaneio& criaTela(bool comOrdem)
    {
        tela_ = ServicosDoPedido().criaRomaneio(comOrdem);
        tela_->setFiltroDigitacaoPedido(list->filtroDigitacaoPedido());
        // The cast gives both branches the same type. The reference is valid only until mostra()
        // releases the screen.
        return comOrdem ? static_cast<TF_AdicionaPedidoRomaneio&>(*F_AdicionaPedidoRomaneioCarregamento) : *F_AdicionaPedidoRomaneio;
    }
    // The steps are handed over before the modal call because that call does not return until the
    // screen closes. One of the steps therefore has to close it.
    void mostra(TF_AdicionaPedidoRomaneio& tela, std::deque<std::function<void()>> passos)
    {
        whileShown(tela, std::move(passos));
        tela_->mostraModal();
        // Destroys the screen, so a test must not use its reference after mostra() returns.
        tela_.reset();
    }

    std::unique_ptr<RomaneioPedido> tela_;
    // QString::number writes a double with six significant digits, so keys must stay below a
    // million to be found as text: 900001 is written whole, but 1000000 would become 1e+06.
    double ultimo_ = 900000;
    double ultimoItem_ = 900000;
    int romaneios_ = 0;
};

} // namespace kw::testing
