// The heap of one host over fifty opens and closes of the order list (the entry export, modal, closed
// with "Sair") and then, in one list, fifty opens and closes of the order screen ("Altera", then
// "Sair"), libpedidoext loaded as the host loads it. The heap in use (malloc's) is read after each
// cycle, once the closed screens are gone; the figure is the growth per cycle after the first, which
// must stay within 1 KiB: a screen that is closed leaves nothing behind until the library unloads.
#include "bench/common/BenchDatabase.h"
#include "host/LoadedLibrary.h"
#include "host/WidgetFinder.h"
#include "host/input/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <malloc.h>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kCycles = 50;
constexpr int kOrders = 1000;

double heapInUse()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return static_cast<double>(mallinfo2().uordblks);
}

// Runs the action once a modal window of that class is shown and active, polling from the event loop.
void whenModal(const char* formClass, std::function<void(QWidget&)> action)
{
    QTimer::singleShot(0, qApp, [formClass, action = std::move(action)]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        const QByteArray name = modal ? QByteArray(modal->metaObject()->className()) : QByteArray();
        if (!modal || !name.endsWith(formClass) || !modal->windowHandle() || !modal->windowHandle()->isExposed())
            return whenModal(formClass, std::move(action));
        action(*modal);
    });
}

void clickChild(QWidget& window, const char* name)
{
    auto* button = window.findChild<QWidget*>(QString::fromLatin1(name));
    if (!button) throw std::runtime_error(std::string("no ") + name);
    if (const QString refused = userinput::click(button); !refused.isEmpty()) throw std::runtime_error(refused.toStdString());
}

bool anyWindowOf(const char* formClass)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (QByteArray(w->metaObject()->className()).endsWith(formClass)) return true;
    return false;
}

// Growth per cycle after the first, in KiB.
double growthPerCycle(const std::vector<double>& heap)
{
    return (heap.back() - heap.front()) / static_cast<double>(heap.size() - 1) / 1024.0;
}

void report(const char* what, const std::vector<double>& heap)
{
    std::printf("  %s: heap after the first cycle %.1f KiB, after the last %.1f KiB\n", what, heap.front() / 1024.0, heap.back() / 1024.0);
    std::printf("%s, heap growth per cycle after the first (target 1 KiB or less): %.2f KiB\n", what, growthPerCycle(heap));
}

void orderScreenCycles(QWidget& list, int left, std::vector<double>& heap, std::function<void()> done);

// Once the order screen is gone and the list is the modal window again: the heap, the next cycle.
void afterClosed(QWidget& list, int left, std::vector<double>& heap, std::function<void()> done)
{
    QTimer::singleShot(0, qApp, [&list, left, &heap, done] {
        if (anyWindowOf("TF_DigitacaoPedidoDetalhe") || QApplication::activeModalWidget() != &list)
            return afterClosed(list, left, heap, done);
        heap.push_back(heapInUse());
        orderScreenCycles(list, left - 1, heap, done);
    });
}

// The order screen opened from the list and closed, `left` times more; the heap after each.
void orderScreenCycles(QWidget& list, int left, std::vector<double>& heap, std::function<void()> done)
{
    if (left == 0) return done();
    whenModal("TF_DigitacaoPedidoDetalhe", [&list, left, &heap, done](QWidget& screen) {
        clickChild(screen, "B_Sair");
        afterClosed(list, left, heap, done);
    });
    clickChild(list, "B_Altera");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::DemoDatabases databases;
    auto session = kw::erp::ServerSession::open(databases.path(kOrders), QString::fromLatin1(kw::erp::kDemoAdminUser), 1);
    host::LoadedLibrary library(QStringLiteral(KW_PEDIDOEXT));
    library.dbSync(session->handle());

    std::vector<double> listHeap;
    for (int i = 0; i < kCycles; ++i) {
        whenModal("TF_DigitacaoPedido", [](QWidget& list) { clickChild(list, "B_Sair"); });
        library.entry(QStringLiteral("Ex_F_DigitacaoPedido"), true);
        listHeap.push_back(heapInUse());
    }
    report("order list open and close", listHeap);

    std::vector<double> screenHeap;
    whenModal("TF_DigitacaoPedido", [&screenHeap](QWidget& list) {
        clickChild(list, "B_Localiza");
        orderScreenCycles(list, kCycles, screenHeap, [&list] { clickChild(list, "B_Sair"); });
    });
    library.entry(QStringLiteral("Ex_F_DigitacaoPedido"), true);
    if (screenHeap.size() != static_cast<std::size_t>(kCycles)) throw std::runtime_error("the order screen cycles did not run");
    report("order screen open and close", screenHeap);

    library.libExit();
    return 0;
}
