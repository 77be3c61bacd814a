// Each of the 38 print exports of libpedidoext, loaded as the host loads it, printing the demo's
// load list of 20 products (the loose exports: the rows of the loose-certificate screen) on the
// host's certificate screen: over a demo database with 100,000 orders against the same print over
// the demo, in turns. The print's cost follows the load list, not the orders the database holds:
// target at most 1.5x for every export. Option: --only=NAME (one export).
#include "bench/common/Alternating.h"
#include "bench/common/BenchDatabase.h"
#include "host/LoadedLibrary.h"
#include "host/TelaCertificado.h"
#include "host/TelaCertificadoAvulsa.h"

#include <QApplication>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kLoadList = host::kPrimeiroRomaneioCertificado + 2;  // one order of 20 products
const int kDemoOrders = kw::erp::DemoOptions{}.orders;
constexpr int kLargeOrders = 100000;

std::vector<QString> printExports()
{
    QFile file(QStringLiteral(KW_PEDIDOEXT_EXPORTS));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the exports list");
    std::vector<QString> names;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("ex_")) names.push_back(QString::fromLatin1(line.trimmed()));
    return names;
}

// One print of the export on a fresh screen of the session, as the host runs it; its seconds.
double print(const host::LoadedLibrary& library, kw::erp::ServerSession& session, const QString& name)
{
    library.dbSync(session.handle());
    auto exportacao = reinterpret_cast<host::ExportacaoImpressao>(library.symbol(name.toLatin1().constData()));
    host::ResultadoImpressao result;
    double seconds = 0;
    if (host::exportacaoAvulsa(name)) {
        host::TelaCertificadoAvulsa tela(session.handle());
        const bench::Stopwatch watch;
        result = host::imprimeCertificadoAvulso(tela, exportacao, 1, tela.linhasGravadas());
        seconds = watch.seconds();
    } else {
        host::TelaCertificado tela(session.handle());
        const bench::Stopwatch watch;
        result = host::imprimeCertificado(tela, exportacao, kLoadList, 7);
        seconds = watch.seconds();
    }
    if (!result.impresso || result.texto.trimmed().isEmpty()) throw std::runtime_error(name.toStdString() + " printed nothing");
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = bench::roundsOption(argc, argv, 3);
    QString only;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--only=", 7) == 0) only = QString::fromLatin1(argv[i] + 7);

    bench::DemoDatabases databases;
    auto demo = kw::erp::ServerSession::open(databases.path(kDemoOrders), QString::fromLatin1(kw::erp::kDemoAdminUser), 1);
    auto large = kw::erp::ServerSession::open(databases.path(kLargeOrders), QString::fromLatin1(kw::erp::kDemoAdminUser), 1);
    host::LoadedLibrary library(QStringLiteral(KW_PEDIDOEXT));

    double worst = 0;
    QString worstName;
    int exports = 0;
    for (const QString& name : printExports()) {
        if (!only.isEmpty() && name != only) continue;
        ++exports;
        const std::string label = name.toStdString() + " at 100,000 orders / demo";
        const double ratio = bench::compareTimed(label.c_str(), rounds, [&] { return print(library, *demo, name); },
                                                 [&] { return print(library, *large, name); }, 1.5);
        if (ratio > worst) {
            worst = ratio;
            worstName = name;
        }
    }
    std::printf("certificate print at 100,000 orders / demo, worst of %d exports (%s) (target 1.5x or less): %.2fx\n", exports,
                qPrintable(worstName), worst);
    library.libExit();
    return 0;
}
