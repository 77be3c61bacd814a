#pragma once
// Units U_DigitacaoPedidoDetalheReservaPallet and U_DigitacaoPedidoDetalheReservaCaixa: the dialogs
// in which stock is chosen for an order item's reservations, "Detalhe - Seleção de Pallet" and
// "Detalhe - Seleção de Caixas". Both list the available stock of the item's product with a tick
// column, search it by pallet or box number, tick or clear every row shown, and reserve the ticked
// rows at once ("&Reservar"). They are shown directly (no record protocol) by the item screen, which
// owns them.
#include "bindings/TF_DigitacaoPedidoDetalheReserva.h"
#include "bindings/TF_DigitacaoPedidoDetalheReservaCaixa.h"
#include "bindings/TF_DigitacaoPedidoDetalheReservaPallet.h"
#include "framework/C_DetailGrid5.h"
#include "platform/data/Variant.h"

KW_NS_BEGIN

class TF_DigitacaoPedidoDetalheProduto;

// What the two dialogs share: the search, the ticks and the confirmation's frame.
class TF_DigitacaoPedidoDetalheReserva : public TF_DetailGrid5, public Ui_TF_DigitacaoPedidoDetalheReserva {
    Q_OBJECT
    KW_FORM_CLASS(TF_DigitacaoPedidoDetalheReserva)
public:
    explicit TF_DigitacaoPedidoDetalheReserva(QWidget* owner = nullptr,
                                              const QString& design = QStringLiteral("TF_DigitacaoPedidoDetalheReserva"));

    // The selection's text as designed, kept at creation.
    QString SQL_Original;

    // Lists the available stock of the product and shows the dialog modally.
    void Seleciona(const data::Variant& sequencialProduto);
    // Ticks (1) or clears (0) every row the grid shows.
    void MarcaSelecao(int valor);

public slots:
    void FormCreate();
    void FormKeyPress(QObject* sender, QChar& key);
    void B_PesquisaClick();
    void Word_SearchKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void B_GravaClick();

protected:
    // Of each dialog: its selection, the condition a search adds, the key of a row, the question
    // of the confirmation, and the writes of the ticked rows (one unit of work).
    virtual QString sqlSelecao() const { return {}; }
    virtual QString condicaoPesquisa() const { return {}; }
    virtual QString campoChave() const { return {}; }
    virtual QString pergunta() const { return {}; }
    virtual void reservaSelecionados() {}
    // A failed confirmation other than a taken pallet or box closes the pallet dialog.
    virtual bool fechaAoFalhar() const { return false; }

    // The item screen that owns the dialog.
    TF_DigitacaoPedidoDetalheProduto& tela() const;
    // Keys of the ticked rows, in the selection's order, with another column of each.
    std::vector<std::pair<data::Variant, data::Variant>> selecionados(const QString& outroCampo) const;

private:
    data::Variant sequencialProduto_;
};

class TF_DigitacaoPedidoDetalheReservaPallet : public TF_DigitacaoPedidoDetalheReserva, public Ui_TF_DigitacaoPedidoDetalheReservaPallet {
    Q_OBJECT
    KW_FORM_CLASS(TF_DigitacaoPedidoDetalheReservaPallet)
public:
    explicit TF_DigitacaoPedidoDetalheReservaPallet(QWidget* owner = nullptr,
                                                    const QString& design = QStringLiteral("TF_DigitacaoPedidoDetalheReservaPallet"));

protected:
    QString sqlSelecao() const override;
    QString condicaoPesquisa() const override;
    QString campoChave() const override { return QStringLiteral("ID_PALLET"); }
    QString pergunta() const override;
    void reservaSelecionados() override;
    bool fechaAoFalhar() const override { return true; }
};

class TF_DigitacaoPedidoDetalheReservaCaixa : public TF_DigitacaoPedidoDetalheReserva, public Ui_TF_DigitacaoPedidoDetalheReservaCaixa {
    Q_OBJECT
    KW_FORM_CLASS(TF_DigitacaoPedidoDetalheReservaCaixa)
public:
    explicit TF_DigitacaoPedidoDetalheReservaCaixa(QWidget* owner = nullptr,
                                                   const QString& design = QStringLiteral("TF_DigitacaoPedidoDetalheReservaCaixa"));

protected:
    QString sqlSelecao() const override;
    QString condicaoPesquisa() const override;
    QString campoChave() const override { return QStringLiteral("ID_LOTE_ENTRADA"); }
    QString pergunta() const override;
    void reservaSelecionados() override;
};

// The dialogs while one is open.
extern ui::FormVariable<TF_DigitacaoPedidoDetalheReservaPallet> F_DigitacaoPedidoDetalheReservaPallet;
extern ui::FormVariable<TF_DigitacaoPedidoDetalheReservaCaixa> F_DigitacaoPedidoDetalheReservaCaixa;

KW_NS_END
