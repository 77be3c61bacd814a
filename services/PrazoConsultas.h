#pragma once
// The time that one action's taxpayer checks may take together (the customers of a load list, the
// customer of an order being saved), and the clerk's cancel. Each check waits at most what is left;
// once it is used up or cancelled, the checks still to come are not sent (the customer is "not
// checked", with the reason). The total is a setting of the installation: KORVO_SEFAZ_DEADLINE or
// [Sefaz] DeadlineSeconds, in seconds (30 when not set).
//
//     PrazoConsultas prazo(PrazoConsultas::totalConfiguradoMs());
//     prazo.aguardando = [] { QCoreApplication::processEvents(); };   // the screen stays alive
//     sefaz->prazo = &prazo;  ... sefaz->ConsultaCNPJ(...) per customer ...  sefaz->prazo = nullptr;
#include "platform/common/Namespace.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>

KW_NS_BEGIN

class PrazoConsultas {
public:
    static constexpr int kTotalPadraoMs = 30000;

    explicit PrazoConsultas(int totalMs);

    // The installation's setting; the default when it is not set or not a positive number.
    static int totalConfiguradoMs();

    int totalMs() const { return totalMs_; }
    int restanteMs() const;
    bool esgotado() const { return restanteMs() <= 0; }
    void cancela() { cancelado_ = true; }
    bool cancelado() const { return cancelado_; }
    // Why no further check is sent (cancelled, or the time used up); empty while they may go on.
    QString motivoDeParada() const;

    // Called while a check waits for its answer, about every 50 ms.
    std::function<void()> aguardando;

private:
    int totalMs_;
    QElapsedTimer relogio_;
    bool cancelado_ = false;
};

KW_NS_END
