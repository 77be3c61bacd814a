#pragma once
// Unit U_LiberacaoPrecoProduto: the release sheet, TF_LiberacaoPrecoProduto. The clerk picks a
// customer (which brings its agent, the agent's table and the customer's condition), the validity
// period, and works the product rows: a row posted writes its release at once (PlanilhaLiberacao),
// after the product, condition and range checks. The company of the combo serves everything.
// Unit U_LiberacaoPrecoProdutoPadrao: the standard-products dialog, TF_LiberacaoPrecoProdutoPadrao.
#include "bindings/TF_LiberacaoPrecoProduto.h"
#include "bindings/TF_LiberacaoPrecoProdutoPadrao.h"
#include "framework/C_Single_Form5.h"
#include "release/PlanilhaLiberacao.h"

KW_NS_BEGIN

class TF_LiberacaoPrecoProduto : public TF_Single_Form5, public Ui_TF_LiberacaoPrecoProduto {
    Q_OBJECT
    KW_FORM_CLASS(TF_LiberacaoPrecoProduto)
public:
    explicit TF_LiberacaoPrecoProduto(QWidget* owner = nullptr, const QString& design = QStringLiteral("TF_LiberacaoPrecoProduto"));

    // The combination the rows belong to (company, keys, dates, network).
    CombinacaoPlanilha combinacao() const;

public slots:
    void FormCreate();
    void FormShow();
    void B_SairClick();
    void NumEdit1Exit();
    void NumEdit2Exit();
    void NumEdit3Exit();
    void NumEdit4Exit();
    void NumEdit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void NumEdit2KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void NumEdit3KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void NumEdit4KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void SpeedButton2Click();
    void SpeedButton8Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void b_executeClick();
    void AdrockDateTimeEdit2Exit();
    void dblEmpresaClick();
    void CheckBox1Click();
    void B_AdicionaClick();
    void B_ExcluiClick();
    void b_produtosClick();
    void Q_ProdutosAfterOpen();
    void Q_ProdutosAfterScroll();
    void Q_ProdutosAfterInsert();
    void Q_ProdutosBeforePost();
    void DTVProdutoKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void DTVProdutoFocusedRecordChanged();
    void DTVProdutoFocusedItemChanged();

private:
    data::Variant empresa() const;
    bool combinacaoEscolhida() const;
    void abreProdutos();
    void postaLinha();
    void pesquisa(QWidget* edicao, const QString& sql, int resultado, int padrao, int operador, void (TF_LiberacaoPrecoProduto::*saida)());
    void pesquisaProduto();
    // The product of the row's code: description, key and minimum price; false when none.
    bool BuscaProdutoLiberacao();
    void ajustaColunaPeso();
    void habilitaExclusao();

    double v_codigo_representante = 0;
    double v_codigo_cliente = 0;
    double v_sequencial_tabela_preco = 0;
    double v_sequencial_condicao_pagamento = 0;
    double v_variacao_unidade_vendida = 0;
    int liberarPrecoAcordoQtdeNeg_ = 0;
    // The column whose cell the clerk changed last: the save of the row reacts to it.
    QString campoEditado_;
};

class TF_LiberacaoPrecoProdutoPadrao : public TF_Single_Form5, public Ui_TF_LiberacaoPrecoProdutoPadrao {
    Q_OBJECT
    KW_FORM_CLASS(TF_LiberacaoPrecoProdutoPadrao)
public:
    explicit TF_LiberacaoPrecoProdutoPadrao(QWidget* owner = nullptr,
                                            const QString& design = QStringLiteral("TF_LiberacaoPrecoProdutoPadrao"));

public slots:
    void FormShow();
    void B_AdicionaClick();
    void B_ExcluiClick();
};

extern ui::FormVariable<TF_LiberacaoPrecoProduto> F_LiberacaoPrecoProduto;
extern ui::FormVariable<TF_LiberacaoPrecoProdutoPadrao> F_LiberacaoPrecoProdutoPadrao;

// The product search of the sheet and of the standard-products dialog: products that are not
// standard ones; null when cancelled.
data::Variant PesquisaProdutoNaoPadrao(QWidget* dono);

KW_NS_END
