#pragma once
// Unit U_LiberacaoPreco: TF_LiberacaoPreco, the price releases of one company. It owns the release
// rows (MainTable, with the update SQL that writes them), the defaults of a new release and the
// checks every save passes; the release detail it makes edits one row. The order screen keeps one
// instance, never shown, to release an item's price (RegistraLiberacaoPreco).
#include "bindings/TF_LiberacaoPreco.h"
#include "framework/C_EntryGrid5.h"
#include "platform/data/Variant.h"

KW_NS_BEGIN

class TF_LiberacaoPrecoDetalhe;

class TF_LiberacaoPreco : public TF_EntryGrid5, public Ui_TF_LiberacaoPreco {
    Q_OBJECT
    KW_FORM_CLASS(TF_LiberacaoPreco)
public:
    explicit TF_LiberacaoPreco(QWidget* owner = nullptr, const QString& design = QStringLiteral("TF_LiberacaoPreco"));

    // The company whose releases MainTable holds and new releases take: the combo's current row.
    data::Variant empresaSelecionada() const;
    // Whether the company's price tables belong to it, for the company MainTable shows.
    bool tabelaPrecoDescentralizada() const;

    // The release detail this list made (F_LiberacaoPrecoDetalhe names the latest one made).
    QPointer<TF_LiberacaoPrecoDetalhe> Detalhe;

public slots:
    void FormCreate();
    void FormShow();
    void FormClose(QObject* sender, int& action);
    void FormDestroy();
    void B_LocalizaClick() override;
    void B_NovoClick(QObject* sender);
    void B_PrintClick();
    void DBLookupComboBox1CloseUp();
    void DBGrid1TitleClick(QObject* sender);
    void MainTableAfterOpen();
    void MainTableAfterInsert();
    void MainTableBeforePost();
    void SpeedButton1Click();

private:
    void abreParametros();
};

extern ui::FormVariable<TF_LiberacaoPreco> F_LiberacaoPreco;

// Makes the order screens keep a release list for their items' price releases.
void RegistraLiberacaoPreco();

KW_NS_END
