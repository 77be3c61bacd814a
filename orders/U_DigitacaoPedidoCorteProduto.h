#pragma once
// Unit U_DigitacaoPedidoCorteProduto: TF_DigitacaoPedidoCorteProduto, the cut of the order
// screen's current item: the quantity cut leaves the order and is kept on the item (QUANTIDADE_CORTE)
// with the date, the user and a justification, to be reclaimed into an order of the customer or
// discarded later (the cuts list). The item is the current row of the order screen that owns the
// dialog (else of F_DigitacaoPedidoDetalhe).
#include "bindings/TF_DigitacaoPedidoCorteProduto.h"
#include "framework/C_Single_Form5.h"

#include <QPointer>

#include <utility>
#include <vector>

KW_NS_BEGIN

class TF_DigitacaoPedidoDetalhe;
namespace data {
class Field;
}

class TF_DigitacaoPedidoCorteProduto : public TF_Single_Form5, public Ui_TF_DigitacaoPedidoCorteProduto {
    Q_OBJECT
    KW_FORM_CLASS(TF_DigitacaoPedidoCorteProduto)
public:
    explicit TF_DigitacaoPedidoCorteProduto(QWidget* owner = nullptr);
    ~TF_DigitacaoPedidoCorteProduto() override;

    // The justification's limit.
    static constexpr int kTamanhoJustificativa = 100;

public slots:
    void FormShow();
    void FormKeyUp(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void btnCortarProdutoClick();

private:
    TF_DigitacaoPedidoDetalhe& tela() const;
    bool pesadoPorQuilo() const;
    // The item's fields whose display pattern the dialog set, with the pattern they had.
    std::vector<std::pair<QPointer<data::Field>, QString>> formatosDoItem_;
};

extern ui::FormVariable<TF_DigitacaoPedidoCorteProduto> F_DigitacaoPedidoCorteProduto;

// The order screen a cut dialog works for: its owner, else F_DigitacaoPedidoDetalhe; raises when
// there is none.
TF_DigitacaoPedidoDetalhe& TelaDoCorte(const QWidget& dialogo);

KW_NS_END
