#pragma once
// Unit U_Adiciona_Pedido_Romaneio: TF_AdicionaPedidoRomaneio, the load-list screen. The closed
// orders on no load list at the left, the load list being built at the right; orders are added
// and removed (the selected ones or all), moved along the truck, and the load list is sent to
// shipping after the freight and taxpayer checks. The order list that opened the screen
// (F_DigitacaoPedido) stays open meanwhile: its company, period, search texts, rights and checks
// are read from it.
//
// Every add and every removal is one action: it happens whole or not at all; the questions of an
// add (new or existing load list, an overdue customer's confirmation) come before anything is
// written. Closing with a load list shown, by the window's close box or by Esc alike, asks whether
// to send it; "No" takes off only the orders this screen put on it, once the clerk confirms that.
// The screen with loading order refuses that close instead, saying why.
//
// The screen with loading order (U_Adiciona_Pedido_Romaneio_Carregamento) is this class with its
// differences.
#include "bindings/TF_AdicionaPedidoRomaneio.h"
#include "framework/C_Single_Form5.h"
#include "loadlists/RegrasRomaneio.h"

#include <set>
#include <vector>

KW_NS_BEGIN

class TF_DigitacaoPedido;

class TF_AdicionaPedidoRomaneio : public TF_Single_Form5, public Ui_TF_AdicionaPedidoRomaneio {
    Q_OBJECT
    KW_FORM_CLASS(TF_AdicionaPedidoRomaneio)
public:
    explicit TF_AdicionaPedidoRomaneio(QWidget* owner = nullptr, const QString& design = QStringLiteral("TF_AdicionaPedidoRomaneio"));

    double sequencial_pedido = 0;
    QString clausula_in;
    QString sequencial_romaneio;
    int codigo_empresa = 0;
    int romaneio = 0;
    int ordem = 0;
    int ordem_carregamento = 0;
    int count = 0;
    bool existe_romaneio = false;
    QString vFiltro_digitacao_pedido;
    // The order numbers of the batch being added.
    std::vector<double> sequencialPedidosIncluir;

    // Reloads the load-list grid on the same order.
    void ReposicionaRegistro();

public slots:
    void FormCreate();
    void FormShow();
    void FormCloseQuery(QObject* sender, bool& canClose);
    void Sair1Click();
    void FormResize();
    void Q_PedidosBeforeOpen();
    void Q_PedidosAfterOpen();
    void Q_Pedido_RomaneioAfterOpen();
    void Q_Pedido_RomaneioAfterScroll();
    void chkMeusPedidosClick();
    void CHK_FiltroDataClick();
    void B_FiltrarClick();
    void rdgNomeSocialRazaoSocialPropertiesChange();
    void CliqueTitulo(QObject* sender);
    void b_AdicionaClick();
    void b_Adiciona_TodosClick();
    void b_RemoveClick();
    void b_Remove_TodosClick();
    void b_SobeClick();
    void b_DesceClick();
    void b_RomaneioClick();
    void b_EnviarClick();

protected:
    TF_AdicionaPedidoRomaneio(QWidget* owner, const QString& design, Variante variante);
    Variante variante() const { return variante_; }
    TF_DigitacaoPedido& lista() const;

    void AjustaTamanhoGrades();
    void UsuarioTemRomaneioAberto();
    void AtribuiParametrosFiltro();
    // The template of the grouping in use (with the delivery filter or not) copied into Q_Pedidos.
    void copiaModelo(bool filtroEntrega);
    void recarregaPedidos();
    void recarregaRomaneio();
    void pesoTotal();
    // Closes the load-list side; its count and weight are zeroed or kept (a sent load list's).
    enum class Totais { Zera, Mantem };
    void limpaLadoRomaneio(Totais totais = Totais::Zera);
    void mostraRomaneio(double numero);
    bool romaneioMostrado() const;
    double numeroRomaneio() const;

private:
    // Building (U_Adiciona_Pedido_Romaneio_Montagem.cpp).
    void adiciona(ModoAdicao modo);
    std::vector<PedidoLote> pedidosDaGrade(ModoAdicao modo) const;
    struct Destino;
    bool escolheRomaneio(Destino& destino, const PedidoLote& atual);
    bool ValidaRomaneioIntegrado(double numero);
    void HabilitaBotoesRomaneioIntegrado(double numero);
    std::vector<double> pedidosSelecionadosRomaneio(bool todos) const;
    // Takes the orders off the shown load list in one action; false when it refused (invoiced).
    bool remove(const std::vector<double>& pedidos, bool verificaFaturado);
    void renumera(int primeira);
    void moveOrdem(const char* procedimento);
    // Sending (U_Adiciona_Pedido_Romaneio_Envio.cpp): whether the load list went to shipping.
    bool envia();
    bool consultaSefaz(double numero);
    // Closing with a load list shown: sent, or left without the orders this screen put on it.
    bool fechaComRomaneio();

    Variante variante_;
    QString FSQLRomaneio;
    bool FIsRegiao = false;
    bool FIsEquipe = false;
    int filtrarData_ = 1;
    // Orders this screen put on the shown load list.
    std::set<double> adicionadosAqui_;
};

extern ui::FormVariable<TF_AdicionaPedidoRomaneio> F_AdicionaPedidoRomaneio;

// The load-list screens as the order list drives them (registered at the library's start-up).
void RegistraRomaneio();

KW_NS_END
