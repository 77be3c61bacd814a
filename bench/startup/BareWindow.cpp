// The yardstick of the start-up benchmark: a program that links Qt alone and shows one empty window,
// then ends once the window is exposed.
#include <QApplication>
#include <QWidget>
#include <QWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1000, 600);
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        app.processEvents(QEventLoop::WaitForMoreEvents);
    app.processEvents();
    window.close();
    return 0;
}
