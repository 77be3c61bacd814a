/*
 * Builds the query for load lists that may still receive orders and uses it twice: to fill the
 * search window, and to check the number when the clerk confirms. Both uses share the same
 * conditions, so a typed number passes only if the search would have offered it. The result goes
 * back through two public members, which the caller reads after the modal call: first whether the
 * choice was cancelled, then the number.
 */
#include "loadlists/U_DigitacaoPedidoSelecionaRomaneio.h"

#include "framework/C_PesquisaGlobal5.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TNumEdit.h"
#include "shell/LibraryQuery.h"

KW_NS_BEGIN

TF_DigitacaoPedidoSelecionaRomaneio::TF_DigitacaoPedidoSelecionaRomaneio(QWidget* owner)
    : TF_Single_Form5(owner, QStringLiteral("TF_DigitacaoPedidoSelecionaRomaneio")), Ui_TF_DigitacaoPedidoSelecionaRomaneio(this)
{
}

// Both variants join the load list's creator to a region or team and use EXISTS to require the
// connected user in the same one. DISTINCT is needed because the team variant joins the orders:
// twelve orders of one team would otherwise give twelve equal rows. A load list with orders of two
// shared teams still gives two rows, one per team.
QString TF_DigitacaoPedidoSelecionaRomaneio::SqlRomaneiosElegiveis(bool porRegiao, bool umNumero)
{
    // Open for changes: no seal, not sent, created on or after the calendar day 90 days back.
    const QString aberto = QStringLiteral(" WHERE r.numero_lacre IS NULL\n"
                                          "   AND NVL(r.expedido, 0) = 0\n"
                                          "   AND TRUNC(r.data) >= TRUNC(SYSDATE) - 90\n");
    // Only this variant has the parameter, so only a caller that binds it may set umNumero. The
    // search window opens the text without binding anything.
    const QString numero = umNumero ? QStringLiteral("   AND r.sequencial_romaneio = :sequencial_romaneio\n") : QString();
    if (porRegiao)
        return QStringLiteral("SELECT DISTINCT /*PRG# 0274*/ r.sequencial_romaneio \"Romaneio\", r.data \"Data\", rv.nome \"Região de Venda\"\n"
                              "  FROM korvo_ven.romaneio r\n"
                              "  JOIN korvo_fin.regiao_venda rv ON rv.sequencial_regiao_venda = r.sequencial_regiao_venda\n"
                              "  JOIN korvo_fin.regiao_usuario ru ON ru.sequencial_regiao_venda = rv.sequencial_regiao_venda\n"
                              "                                  AND ru.usuario = r.usuario_visto\n") +
               aberto +
               QStringLiteral("   AND EXISTS (SELECT 1 FROM korvo_fin.regiao_usuario eu\n"
                              "                WHERE eu.sequencial_regiao_venda = rv.sequencial_regiao_venda AND eu.usuario = USER)\n") +
               numero;
    return QStringLiteral("SELECT DISTINCT /*PRG# 0274*/ r.sequencial_romaneio \"Romaneio\", r.data \"Data\", ev.descricao \"Equipe de Venda\"\n"
                          "  FROM korvo_ven.romaneio r\n"
                          "  JOIN korvo_ven.pedido p ON p.sequencial_romaneio = r.sequencial_romaneio\n"
                          "  JOIN korvo_ven.equipe_venda ev ON ev.id_equipe_venda = p.id_equipe_venda\n"
                          "  JOIN korvo_ven.equipe_venda_usuario evu ON evu.id_equipe_venda = ev.id_equipe_venda\n"
                          "                                         AND evu.username = r.usuario_visto\n") +
           aberto +
           QStringLiteral("   AND EXISTS (SELECT 1 FROM korvo_ven.equipe_venda_usuario eu\n"
                          "                WHERE eu.id_equipe_venda = ev.id_equipe_venda AND eu.username = USER)\n") +
           numero;
}

void TF_DigitacaoPedidoSelecionaRomaneio::FormCreate()
{
    TF_Single_Form5::FormCreate();
    vFiltroDigitacaoPedido = QStringLiteral("R");
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton1Click()
{
    focusControl(NumEdit1);
    if (!F_PesquisaGlobal5)
        return;
    // A cancelled search returns null and leaves the number already typed in place.
    const data::Variant escolhido =
        F_PesquisaGlobal5->Open(SqlRomaneiosElegiveis(vFiltroDigitacaoPedido == QLatin1String("R"), false), 1, 2, 3, pgWordSearch, QString());
    if (!data::isNull(escolhido))
        NumEdit1->setValue(escolhido.toDouble());
}

void TF_DigitacaoPedidoSelecionaRomaneio::B_SairClick()
{
    // Queried again even for a number picked in the search, since it may have been typed over or
    // sent meanwhile. On failure the dialog stays open and `cancela` keeps its value.
    auto query = libraryQuery(SqlRomaneiosElegiveis(vFiltroDigitacaoPedido == QLatin1String("R"), true));
    query->paramByName(QStringLiteral("sequencial_romaneio")).setAsFloat(NumEdit1->value());
    query->open();
    if (query->isEmpty()) {
        ui::messageBox(QString::fromUtf8("Atenção! Romaneio não encontrado."), ui::MsgIcon::Information, ui::MsgButtons::OK);
        return;
    }
    // Both results are set before the inherited handler ends the dialog, because the caller reads
    // them as soon as showModal returns.
    romaneioEscolhido = NumEdit1->value();
    cancela = false;
    TF_Single_Form5::B_SairClick();
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton3Click()
{
    cancela = true;
    TF_Single_Form5::B_SairClick();
}

KW_NS_END
