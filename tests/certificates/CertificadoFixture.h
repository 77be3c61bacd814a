#pragma once
// The certificate printers on the host's certificate screen over the demo load lists: a fresh
// database copy, the library bound to the host's session, the screen and the scripted message boxes.
#include "tests/report/ReportTestSupport.h"

#include "certificates/ImpressaoCompacta.h"
#include "certificates/ImpressaoCompleta.h"
#include "erp/testing/TestDatabase.h"
#include "certificates/RegrasImpressao.h"
#include "host/TelaCertificadoAvulsa.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/LibraryQuery.h"
#include "startup/LibraryStartup.h"

#include <gtest/gtest.h>

namespace kw::certificados::testing {

// The certificate load lists of the demo data (erp/DemoData.h): two orders of edible products for two consignees with an
// observation of 188 letters (5 rows); one order of non-edible products (3 rows); one order of 20
// edible products with a one-line observation; one order invoiced without products.
inline constexpr int kComestivelDiversos = host::kPrimeiroRomaneioCertificado;
inline constexpr int kNaoComestivel = kComestivelDiversos + 1;
inline constexpr int kVinteLinhas = kComestivelDiversos + 2;
inline constexpr int kSemProdutos = kComestivelDiversos + 3;

// The transfer split's five values typed on the screen's tab.
inline void preencheDesdobramento(host::TelaCertificado& t)
{
    t.setMarcada(hostapi::Caixa::CheckBox2, true);
    t.setTexto(hostapi::Edicao::edtPontoEmbarque, QStringLiteral("NAVIRAI - MS"));
    t.setTexto(hostapi::Edicao::edtRemetente, QStringLiteral("FRIGORIFICO FILIAL NAVIRAI"));
    t.setTexto(hostapi::Edicao::edtMarca, QStringLiteral("MARCA DA FILIAL"));
    t.setTexto(hostapi::Edicao::edtEstabelecimentoOrigem, QStringLiteral("SIF 7788 - NAVIRAI"));
    t.setTexto(hostapi::Edicao::edtEmbarcador, QStringLiteral("TRANSPORTES FILIAL"));
}

class CertificadoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kw::testing::ensureApplication();
        session = database.open();
        InicializaBiblioteca();
        DBSync(session->handle());
        tela = std::make_unique<host::TelaCertificado>(session->handle());
    }
    void TearDown() override
    {
        tela.reset();
        LibExit();
    }

    // A fresh screen, as the host opens one for a job, filled by `prepara`.
    void novaTela(void (*prepara)(host::TelaCertificado&))
    {
        tela.reset();
        tela = std::make_unique<host::TelaCertificado>(session->handle());
        prepara(*tela);
    }
    // Calls a print routine as the host does: with the address of its variable holding the screen.
    void chama(host::ExportacaoImpressao rotina)
    {
        hostapi::TF_CertificadoInspecao* variavel = tela.get();
        rotina(&variavel);
    }
    // The load list without products: the routine says so and stops before it prints or stamps
    // anything (the batch of the order keeps its kind and number unset).
    void recusaSemProdutos(host::ExportacaoImpressao rotina)
    {
        dialogs->expect(QString::fromUtf8(kMensagemSemProdutos));
        tela->preparaTrabalho(kSemProdutos, 5);
        EXPECT_THROW(chama(rotina), SilentAbort);
        EXPECT_TRUE(tela->job1().calls().empty());
        EXPECT_EQ(lotes(kSemProdutos), QStringList{QStringLiteral("1001:-/-")});
    }
    // The 20-row load list cut to its first `n` products (invoiced rows).
    void vinteLinhasAte(int n)
    {
        // Its one order and invoice are numbered after the load lists; its products from the first one on.
        sql(QStringLiteral("DELETE FROM KORVO_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = %1 AND SEQUENCIAL_PRODUTO > %2")
                .arg(kVinteLinhas + 1)
                .arg(host::kPrimeiroRomaneioCertificado - 1 + n));
    }
    // A statement on the library's database (the host's session).
    void sql(const QString& statement) { executeOnLibraryDatabase(statement); }
    QVariant valor(const QString& select)
    {
        auto q = libraryQuery(select);
        return firstValue(*q);
    }
    // "kind/number" of each batch of the load list's orders, by batch.
    QStringList lotes(int romaneio)
    {
        auto q = libraryQuery(QStringLiteral(
            "SELECT LE.CODIGO_SIF || ':' || NVL(LE.TIPO_DOCUMENTO, '-') || '/' || NVL(LE.NUMERO_DOCUMENTO, '-') FROM KORVO_PCP.LOTE_ENTRADA LE, "
            "KORVO_VEN.ITEM_PEDIDO_LOTE IPL, KORVO_VEN.ITEM_PEDIDO IP, KORVO_VEN.PEDIDO P WHERE LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE "
            "AND IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
            "AND P.SEQUENCIAL_ROMANEIO = %1 ORDER BY LE.ID_LOTE_ENTRADA").arg(romaneio));
        q->open();
        QStringList out;
        for (; !q->eof(); q->next()) out << q->field(0)->asString();
        return out;
    }

    erp::testing::TestDatabase database;
    std::unique_ptr<erp::ServerSession> session;
    std::unique_ptr<host::TelaCertificado> tela;
    ui::ScopedDialogs<ui::ScriptedDialogs> dialogs{kw::testing::failTest()};
};

// The same, with the workstation's date the layouts print fixed at 20 June 2025.
class CertificadoHojeTest : public CertificadoTest {
protected:
    void SetUp() override
    {
        CertificadoTest::SetUp();
        FixaHoje(QDate(2025, 6, 20));
    }
    void TearDown() override
    {
        FixaHoje(QDate());
        CertificadoTest::TearDown();
    }
};

} // namespace kw::certificados::testing
