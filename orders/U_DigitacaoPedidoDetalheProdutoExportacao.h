#pragma once
// Unit U_DigitacaoPedidoDetalheProdutoExportacao: TF_DigitacaoPedidoDetalheProdutoExportacao, the
// dialog of one entry note that an order item exports. It edits the current row of the item
// screen's Q_ItemPedidoExportacao through the record protocol; the item screen checks the row before
// it is posted and the save is a transaction of its own.
#include "bindings/TF_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "framework/C_DetailGrid5.h"

KW_NS_BEGIN

class TF_DigitacaoPedidoDetalheProduto;

class TF_DigitacaoPedidoDetalheProdutoExportacao : public TF_DetailGrid5, public Ui_TF_DigitacaoPedidoDetalheProdutoExportacao {
    Q_OBJECT
    KW_FORM_CLASS(TF_DigitacaoPedidoDetalheProdutoExportacao)
public:
    // The owner is the item screen.
    explicit TF_DigitacaoPedidoDetalheProdutoExportacao(QWidget* owner = nullptr,
                                                        const QString& design = QStringLiteral("TF_DigitacaoPedidoDetalheProdutoExportacao"));

public slots:
    void FormShow();
    void btnNEClick();
    void DBEditnotaExit();
    void DBEditnotaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);

private:
    TF_DigitacaoPedidoDetalheProduto& tela() const;
};

// The dialog while one is open.
extern ui::FormVariable<TF_DigitacaoPedidoDetalheProdutoExportacao> F_DigitacaoPedidoDetalheProdutoExportacao;

KW_NS_END
