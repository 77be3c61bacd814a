/*
 * Prepares an order with two items of known quantity and price for the price tests, and gives them
 * ways to act on the order screen and read the results. mixOrder rewrites a demo order in the
 * database and returns the keys that the other helpers take. Results can then be read from three
 * places: the stored rows, the screen's current record and the text shown in the grid. The grid
 * helpers find an item by walking the screen's item query, so they move its current row.
 */
#include "tests/order_prices/PricesFixture.h"

#include "orders/ServicosPedido.h"
#include "platform/data/Field.h"
#include "release/U_LiberacaoPreco.h"

#include <QAbstractItemModel>
#include <QTreeView>

namespace kw::testing {

void OrderPricesTest::SetUp()
{
    OrderScreenTest::SetUp();
    // The global services are reset before RegistraLiberacaoPreco runs; the other way round, the
    // reset would wipe anything it had set there.
    ServicosDoPedido() = ServicosPedido();
    RegistraLiberacaoPreco();
}

void OrderPricesTest::TearDown()
{
    OrderScreenTest::TearDown();
    // The services are global, so they are reset again to keep one test's settings out of the
    // next.
    ServicosDoPedido() = ServicosPedido();
}

// Leaves 50 units at 20 and 30 units at 10, a stored total of 1300 and 80 units to set against
// prevista.
OrderPricesTest::Pedido OrderPricesTest::mixOrder(double prevista, double minimo2)
{
    Pedido p;
    // The two items are taken over, not inserted, so the order must already have at least two.
    p.chave = demoTeamOrder(QStringLiteral("P.FECHADO = 0 AND P.SITUACAO = 'E' AND P.SEQUENCIAL_PEDIDO_ORIGEM IS NULL AND "
                                           "(SELECT COUNT(1) FROM KORVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) >= 2"));
    // Keys are written with no decimals because the default format of a double turns to exponents
    // beyond six digits.
    const QString chave = QString::number(p.chave, 'f', 0);
    p.tabela = scalar(QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + chave).toDouble();
    p.item1 = scalar(QStringLiteral("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + chave).toDouble();
    p.item2 = scalar(QStringLiteral("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1 AND SEQUENCIAL_ITEM_PEDIDO > %2")
                         .arg(chave)
                         .arg(p.item1, 0, 'f', 0))
                  .toDouble();
    p.produto1 = 1;
    p.produto2 = 2;
    const QString itens = QStringLiteral("(%1, %2)").arg(p.item1, 0, 'f', 0).arg(p.item2, 0, 'f', 0);
    exec(QStringLiteral("DELETE FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1 AND SEQUENCIAL_ITEM_PEDIDO NOT IN %2").arg(chave, itens));
    exec(QStringLiteral("DELETE FROM KORVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO IN ") + itens);
    exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'U', PESO_MEDIO_ESTOQUE = 1, EXPEDIDO = 0, ROTULO = NULL,"
                        " ID_CAMPANHA_FIFO = NULL, SEQUENCIAL_TABELA_PRECO = NULL, VALOR_UNITARIO_MINIMO = NULL, VALOR_UNITARIO_TABELA = NULL,"
                        " SEQUENCIAL_PRODUTO = CASE WHEN SEQUENCIAL_ITEM_PEDIDO = %1 THEN 1 ELSE 2 END,"
                        " QUANTIDADE = CASE WHEN SEQUENCIAL_ITEM_PEDIDO = %1 THEN 50 ELSE 30 END,"
                        " VALOR_UNITARIO = CASE WHEN SEQUENCIAL_ITEM_PEDIDO = %1 THEN 20 ELSE 10 END WHERE SEQUENCIAL_ITEM_PEDIDO IN %2")
             .arg(p.item1, 0, 'f', 0)
             .arg(itens));
    exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET QUANTIDADE_PREVISTA = %1, DESCONTO_PROMOCIONAL = 0, DESCONTO_ESPECIAL = 0,"
                        " DESCONTO_DUPLICATA = 0 WHERE SEQUENCIAL_PEDIDO = %2")
             .arg(prevista)
             .arg(chave));
    // As with the box product of the item query test, no KG unit means that value is quantity
    // times price, without a weight.
    exec(QStringLiteral("UPDATE KORVO_VEN.PRODUTO SET CODIGO_UNIDADE_PESO = NULL, CODIGO_UNIDADE_MEDIDA = 'UN' WHERE SEQUENCIAL_PRODUTO IN (1, 2)"));
    exec(QStringLiteral("UPDATE KORVO_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1, TIPO_QTDE_NEGOCIADA = 'P' WHERE SEQUENCIAL_TABELA_PRECO = %1")
             .arg(p.tabela));
    exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PRECO SET PRECO = 20, PRECO_MINIMO = 18, PRECO_MAXIMO = 40, FATOR = 1"
                        " WHERE SEQUENCIAL_TABELA_PRECO = %1 AND SEQUENCIAL_PRODUTO = 1")
             .arg(p.tabela));
    // Item 2 is sold at 10, so a minimo2 above 10 puts it below its minimum from the start. Item 1
    // sells at 20, above its minimum of 18.
    exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PRECO SET PRECO = 10, PRECO_MINIMO = %2, PRECO_MAXIMO = 20, FATOR = 1"
                        " WHERE SEQUENCIAL_TABELA_PRECO = %1 AND SEQUENCIAL_PRODUTO = 2")
             .arg(p.tabela)
             .arg(minimo2));
    return p;
}

double OrderPricesTest::unitPrice(double item)
{
    return scalar(QStringLiteral("SELECT VALOR_UNITARIO FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item, 0, 'f', 0)).toDouble();
}

// A plain sum of quantity times price, with no rounding or discount and with cancelled items
// included.
double OrderPricesTest::storedTotal(double chave)
{
    return scalar(QStringLiteral("SELECT SUM(QUANTIDADE * VALOR_UNITARIO) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(chave, 0, 'f', 0))
        .toDouble();
}

double OrderPricesTest::recordField(TF_DigitacaoPedidoDetalhe& tela, const char* campo)
{
    return tela.Lista().MainTable->fieldByName(QString::fromLatin1(campo))->asFloat();
}

namespace {

// Leaves the query on the item found, or past the end with a failure recorded and -1 returned. The
// position serves as the grid row, so the grid must show the rows in the query's order.
int rowOf(data::DataSet& q, double item)
{
    int linha = 0;
    for (q.first(); !q.eof(); q.next(), ++linha)
        if (q.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->asFloat() == item)
            return linha;
    ADD_FAILURE() << "item " << item << " not in the grid";
    return -1;
}

QModelIndex cellOf(grid::GridView& grade, int linha, const char* campo)
{
    // A visible selection column comes first in the model and shifts the field columns by one.
    const int coluna = grade.columnOfField(QString::fromLatin1(campo)) + (grade.model()->selectionColumnVisible() ? 1 : 0);
    return grade.tree()->model()->index(linha, coluna);
}

} // namespace

void OrderPricesTest::clickRow(TF_DigitacaoPedidoDetalhe& tela, double item)
{
    const int linha = rowOf(*tela.Q_Item_Pedido, item);
    if (linha < 0) return;
    QTreeView* arvore = tela.cxGridItens->tree();
    const QString erro = userinput::click(arvore->viewport(), arvore->visualRect(cellOf(*tela.cxGridItens, linha, "NOME")).center());
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    ASSERT_EQ(tela.Q_Item_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->asFloat(), item);
}

QString OrderPricesTest::gridText(TF_DigitacaoPedidoDetalhe& tela, double item, const char* campo)
{
    data::DataSet& q = *tela.Q_Item_Pedido;
    const int linha = rowOf(q, item);
    if (linha < 0) return {};
    const QString texto = cellOf(*tela.cxGridItens, linha, campo).data(Qt::DisplayRole).toString();
    q.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item);
    return texto;
}

} // namespace kw::testing
