#include "host/HostRun.h"

#include "host/HostSession.h"
#include "host/JanelaCertificado.h"
#include "host/JanelaCertificadoAvulsa.h"
#include "host/LoadedLibrary.h"
#include "host/ScriptDriver.h"
#include "host/TelaCertificado.h"
#include "host/TelaCertificadoAvulsa.h"
#include "host/WidgetFinder.h"

#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/report/PageDocument.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace host {

namespace {

bool anyVisibleWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) return true;
    return false;
}

// Ends an event loop once no window is shown: looked at after each window hides, closes or goes.
class LastWindowWatch : public QObject {
public:
    explicit LastWindowWatch(QEventLoop& loop) : loop_(loop) { qApp->installEventFilter(this); }
    ~LastWindowWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Hide || type == QEvent::Close || type == QEvent::Destroy) && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow())
            QMetaObject::invokeMethod(this, [this] {
                if (!anyVisibleWindow()) loop_.quit();
            }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
};

// Without a display and without a script nobody can answer a modal window: as soon as one shows,
// its text is reported and the run ends, there and then (inside a library's modal loop there is
// no way back to the host's code, and no answer is given in the user's place).
class ModalSemResposta : public QObject {
public:
    ModalSemResposta(std::ostream& out, std::ostream& err) : out_(out), err_(err) { qApp->installEventFilter(this); }
    ~ModalSemResposta() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->isModal())
                QMetaObject::invokeMethod(this, [this, janela = QPointer<QWidget>(widget)] {
                    if (janela && janela->isVisible()) encerra(*janela);
                }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    [[noreturn]] void encerra(const QWidget& janela)
    {
        const auto* box = qobject_cast<const QMessageBox*>(&janela);
        const QString texto = box ? QStringLiteral("message \"%1\"").arg(box->text())
                                  : QStringLiteral("modal window \"%1\" %2").arg(janela.windowTitle(), describeWidget(&janela));
        out_.flush();
        err_ << "error: " << texto.toStdString() << " waits for an answer, and there is no display or script to give one" << std::endl;
        std::_Exit(1);
    }

    std::ostream& out_;
    std::ostream& err_;
};

bool semTela()
{
    const QString plataforma = QGuiApplication::platformName();
    return plataforma == u"offscreen" || plataforma == u"minimal";
}

QString readScript(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw ScriptError("cannot read script " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

// "expect-sql": a query in the ERP's SQL on the host's own session.
ScriptDriver::SqlValue sqlOnSession(kw::erp::ServerSession& session)
{
    auto database = std::make_shared<kw::data::Database>();
    database->setDatabaseName(QStringLiteral("Host_Script"));
    database->bindHandle(session.handle());
    return [database](const QString& sql) -> QString {
        kw::data::Query query;
        query.setDatabaseName(database->databaseName());
        query.sql().setText(sql);
        try {
            query.open();
        } catch (const std::exception& e) {
            return QStringLiteral("error: ") + QString::fromUtf8(e.what());
        }
        return query.isEmpty() || query.fieldCount() == 0 ? QString() : query.field(0)->asString();
    };
}

// A printed job as a character grid (FILE.txt) and as PDF (FILE.pdf), reported on the output.
void escreveTrabalho(const HostOptions& options, const ResultadoImpressao& resultado, const kw::report::TextPrintJob& job, std::ostream& out)
{
    if (!resultado.impresso) {
        out << "print-export " << options.printExport.toStdString() << ": aborted, nothing printed" << std::endl;
        return;
    }
    QFile text(options.out + QStringLiteral(".txt"));
    if (!text.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + text.fileName().toStdString());
    text.write(resultado.texto.toUtf8());
    text.close();
    kw::report::writePdf(job, options.out + QStringLiteral(".pdf"));
    out << "print-export " << options.printExport.toStdString() << ": " << job.pageCount() << " page(s), "
        << job.skippedCalls().size() << " skipped call(s)" << std::endl;
}

// A certificate screen whose window stays open for the user to print from.
struct TelaAberta {
    virtual ~TelaAberta() = default;
};

template <class Tela, class Janela>
struct JanelaAberta final : TelaAberta {
    explicit JanelaAberta(const KwSessionHandle* sessionHandle) : tela(sessionHandle) {}
    Tela tela;
    std::unique_ptr<Janela> janela;
};

// The job a print left: the second print component's when the layout printed on it.
const kw::report::TextPrintJob& trabalhoImpresso(TelaCertificado& tela, const ResultadoImpressao& resultado)
{
    return resultado.segundoJob ? tela.job2() : tela.job1();
}
const kw::report::TextPrintJob& trabalhoImpresso(TelaCertificadoAvulsa& tela, const ResultadoImpressao&) { return tela.job1(); }

// The window shown; every job printed from it is written as --print-export writes it.
template <class Tela, class Janela>
std::unique_ptr<TelaAberta> mostraJanela(std::unique_ptr<JanelaAberta<Tela, Janela>> aberta, const HostOptions& options, std::ostream& out,
                                         std::ostream& err)
{
    Janela& janela = *aberta->janela;
    Tela& tela = aberta->tela;
    // Connected after the window's own handler: the print has run.
    QObject::connect(janela.btImprimir, &QPushButton::clicked, &janela, [&janela, &tela, &options, &out, &err] {
        if (!janela.ultimoResultado().impresso) return;
        try {
            escreveTrabalho(options, janela.ultimoResultado(), trabalhoImpresso(tela, janela.ultimoResultado()), out);
        } catch (const std::exception& e) {
            err << "error: " << e.what() << std::endl;
        }
    });
    janela.show();
    return aberta;
}

// --print-export: the export run on the certificate screen (the load list's orders) or, for the
// loose exports, on the loose-certificate screen (the rows its work table holds, the session's
// company); its job written as a character grid and as PDF. With --window the screen's window is
// shown instead, for the user to fill and print from: what is returned keeps it open.
std::unique_ptr<TelaAberta> runPrintExport(const HostOptions& options, const LoadedLibrary& library, kw::erp::ServerSession& session,
                                           std::ostream& out, std::ostream& err)
{
    auto exportacao = reinterpret_cast<ExportacaoImpressao>(library.symbol(options.printExport.toLatin1().constData()));
    if (exportacaoAvulsa(options.printExport)) {
        const int empresa = paramValue(options, QStringLiteral("DEFAULT COMPANY")).toInt();
        auto aberta = std::make_unique<JanelaAberta<TelaCertificadoAvulsa, JanelaCertificadoAvulsa>>(session.handle());
        TelaCertificadoAvulsa& tela = aberta->tela;
        if (!options.window) {
            escreveTrabalho(options, imprimeCertificadoAvulso(tela, exportacao, empresa, tela.linhasGravadas()), tela.job1(), out);
            return nullptr;
        }
        aberta->janela = std::make_unique<JanelaCertificadoAvulsa>(tela, std::vector<JanelaCertificadoAvulsa::Exportacao>{{options.printExport, exportacao}}, empresa);
        return mostraJanela(std::move(aberta), options, out, err);
    }
    auto aberta = std::make_unique<JanelaAberta<TelaCertificado, JanelaCertificado>>(session.handle());
    TelaCertificado& tela = aberta->tela;
    if (!options.window) {
        const ResultadoImpressao resultado = imprimeCertificado(tela, exportacao, options.loadList, options.document);
        escreveTrabalho(options, resultado, trabalhoImpresso(tela, resultado), out);
        return nullptr;
    }
    aberta->janela = std::make_unique<JanelaCertificado>(tela, std::vector<JanelaCertificado::Exportacao>{{options.printExport, exportacao}});
    // The window opens on the load list and document number asked for.
    aberta->janela->edRomaneio->setText(QString::number(options.loadList));
    aberta->janela->edDocumento->setText(QString::number(options.document));
    return mostraJanela(std::move(aberta), options, out, err);
}

} // namespace

int runHost(const HostOptions& options, std::ostream& out, std::ostream& err)
{
    ensureDatabase(options.database);
    auto session = openHostSession(options.database, options.user, options.params);
    if (options.clockOffsetDays) kw::erp::setClockOffsetDays(session->db(), *options.clockOffsetDays);
    writeSessionParams(session->db(), options.params);

    std::unique_ptr<ScriptDriver> driver;
    if (!options.script.isEmpty()) {
        driver = std::make_unique<ScriptDriver>(parseScript(readScript(options.script)), options.timeoutMs, out,
                                                sqlOnSession(*session), [&err](const QString& report) {
                                                    err << report.toStdString() << std::endl;
                                                    // Inside a library's modal loop there is no way back to
                                                    // the host's code: end the process here.
                                                    if (QApplication::activeModalWidget()) std::_Exit(1);
                                                });
    }

    std::unique_ptr<ModalSemResposta> semResposta;
    if (!driver && semTela()) semResposta = std::make_unique<ModalSemResposta>(out, err);

    LoadedLibrary library(options.library);
    int code = 0;
    try {
        library.dbSync(session->handle());
        if (driver) driver->start();
        if (!options.entry.isEmpty()) library.entry(options.entry, options.modal);
        std::unique_ptr<TelaAberta> telaAberta;
        if (!options.printExport.isEmpty()) telaAberta = runPrintExport(options, library, *session, out, err);
        QEventLoop loop;
        if (driver) {
            QObject::connect(driver.get(), &ScriptDriver::done, &loop, &QEventLoop::quit);
            if (!driver->finished()) loop.exec();
        } else if (anyVisibleWindow()) {
            // A modeless screen keeps the host running until its last window goes.
            LastWindowWatch watch(loop);
            loop.exec();
        }
        if (driver && driver->failed()) code = 1;
    } catch (const std::exception& e) {
        err << "error: " << e.what() << std::endl;
        code = 2;
    }
    try {
        library.libExit();
    } catch (const std::exception& e) {
        err << "error in LibExit: " << e.what() << std::endl;
        code = 2;
    }
    return code;
}

} // namespace host
