#pragma once
// Unit U_LiberacaoPrecoDetalhe: one price release of the release list's MainTable. Leaving each key
// field looks its name up and checks it; agent and customer propose the customer's price table and
// payment condition; the table switches the condition entry and the quantity band on or off;
// product, date and quantity fill the previous price from the table; leaving the released price
// warns about the user's ranges. The binding checks run when the list saves the row.
//
// An order screen hands its item over in vLiberacaoTelaPedido: a new release is filled from it and
// only the released price, the boxes and their values stay open.
#include "bindings/TF_LiberacaoPrecoDetalhe.h"
#include "framework/C_DetailGrid5.h"
#include "orders/ServicosPedido.h"
#include "platform/data/Field.h"
#include "platform/data/Variant.h"

#include <vector>

KW_NS_BEGIN

class TF_LiberacaoPreco;

class TF_LiberacaoPrecoDetalhe : public TF_DetailGrid5, public Ui_TF_LiberacaoPrecoDetalhe {
    Q_OBJECT
    KW_FORM_CLASS(TF_LiberacaoPrecoDetalhe)
public:
    explicit TF_LiberacaoPrecoDetalhe(QWidget* owner = nullptr, const QString& design = QStringLiteral("TF_LiberacaoPrecoDetalhe"));

    // The order item of the release being asked for; empty at every other time.
    std::vector<TLiberacaoTelaPedido> vLiberacaoTelaPedido;
    // From showing to closing: the two boxes act only meanwhile.
    bool Ativo = false;

    void CarregaDadosCliente();
    void BuscaTabelaPrecoCliente();
    void BuscaCondicaoPagamentoCliente();
    void HabilitaCondicaoPagamento(bool habilita);
    void HabilitaPesoMinimo(bool habilita);
    void PreencheDadosPedido();

    bool condicaoAtiva() const { return CondicaoAtiva; }
    bool variacaoUnidadeVendida() const { return variacaoUnidade_; }

public slots:
    void FormShow();
    void FormClose(QObject* sender, int& action);
    void SpeedButton2Click();
    void SpeedButton8Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton1Click();
    void DBEdit3KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void DBEdit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void DBEdit5KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void DBEdit6KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void DBEdit2KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void DBEdit3Exit();
    void DBEdit1Exit();
    void DBEdit5Exit();
    void DBEdit6Exit();
    void DBEdit2Exit();
    void AdrockDBDateTimeEdit1Exit();
    void DBEdit9Exit();
    void DBEdit4Exit();
    void AdrockDBCheckBox1Click();
    void cxDBCheckBox1Click();

private:
    TF_LiberacaoPreco* lista() const;
    data::Field* campo(const char* nome) const;
    void escreve(const char* nome, const data::Variant& valor);
    bool emEdicao() const;
    // The warning or error, the focus back in the edit once the exit is over (when given), abort.
    [[noreturn]] void recusa(const QString& mensagem, bool erro, QWidget* voltaPara);
    // The agent's or the customer's entry from its entity code.
    void entradaEntidade(bool cliente);
    void pesquisa(QWidget* edicao, const QString& sql, int resultado, int padrao, int operador, const char* nomeCampo,
                  void (TF_LiberacaoPrecoDetalhe::*saida)());
    void aplicaCaixa(QCheckBox* caixa, QWidget* valor, const char* nomeCampo, bool foca);
    void travaEntradas(bool trava);

    bool CondicaoAtiva = true;
    bool variacaoUnidade_ = false;
    bool voltandoFoco_ = false;
    bool preenchidoDoPedido_ = false;
};

extern ui::FormVariable<TF_LiberacaoPrecoDetalhe> F_LiberacaoPrecoDetalhe;

KW_NS_END
