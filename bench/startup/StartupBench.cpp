// Start-up of the order list: the host stand-in loads libpedidoext, runs DBSync and the list's
// export, and ends once the list is shown (HostOrderList), against this program building the same
// window by hand, without design data, shown and closed (PlainQtWindow). Both are whole processes
// on the offscreen platform, so both pay the process and QApplication start. The ratio is printed
// at the end (target: at most 2x), with the share of the host alone (HostWithoutScreen: session,
// library, DBSync and LibExit, no screen), which tells the host's start from the list's show.
#include "bench/startup/PlainOrderWindow.h"

#include "bench/common/RatioReporter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

std::string selfPath;

// Runs a program to its end; throws when it fails.
void run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + args[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(args[0] + " failed");
}

struct HostFiles {
    QTemporaryDir dir;
    std::string database;
    std::string script;

    HostFiles()
    {
        database = QDir(dir.path()).filePath(QStringLiteral("erp.db")).toStdString();
        script = QDir(dir.path()).filePath(QStringLiteral("list.script")).toStdString();
        QFile file(QString::fromStdString(script));
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the host script");
        file.write("wait-for TF_DigitacaoPedido\nclose TF_DigitacaoPedido\n");
    }

    // KW_BENCH_ERP_HOST and KW_BENCH_PEDIDOEXT name another build's host and library (to compare builds).
    std::vector<std::string> hostCommand(bool withList = true) const
    {
        const char* host = std::getenv("KW_BENCH_ERP_HOST");
        const char* library = std::getenv("KW_BENCH_PEDIDOEXT");
        std::vector<std::string> command{host ? host : KW_ERP_HOST, "--lib", library ? library : KW_PEDIDOEXT, "--db", database, "--offscreen"};
        if (withList)
            command.insert(command.end(), {"--entry", "Ex_F_DigitacaoPedido", "--script", script});
        return command;
    }
};

HostFiles& hostFiles()
{
    static HostFiles files;
    return files;
}

void PlainQtWindow(benchmark::State& state)
{
    for (auto _ : state)
        run({selfPath, "--plain-window"});
}
BENCHMARK(PlainQtWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

void HostOrderList(benchmark::State& state)
{
    run(hostFiles().hostCommand());  // the first run makes the demo database
    for (auto _ : state)
        run(hostFiles().hostCommand());
}
BENCHMARK(HostOrderList)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

void HostWithoutScreen(benchmark::State& state)
{
    run(hostFiles().hostCommand());  // the demo database exists before the first timed run
    for (auto _ : state)
        run(hostFiles().hostCommand(false));
}
BENCHMARK(HostWithoutScreen)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc > 1 && std::strcmp(argv[1], "--plain-window") == 0)
        return bench::showPlainOrderWindow(argc, argv);
    selfPath = argv[0];
    if (selfPath.find('/') == std::string::npos)
        throw std::runtime_error("run the benchmark by its path");
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [measured, label] : {std::pair{"HostOrderList", "order list start-up / plain Qt window"},
                                          std::pair{"HostWithoutScreen", "host without a screen / plain Qt window"}})
        if (const double r = reporter.ratio("PlainQtWindow", measured); r >= 0)
            std::printf("%s: %.2fx\n", label, r);
    benchmark::Shutdown();
    return 0;
}
