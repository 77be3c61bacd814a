// Start-up of the order list: the host stand-in loads libpedidoext, runs DBSync and the list's
// export, and ends once the list is shown (the order list), against a program that links Qt alone
// and shows one empty window (the bare window). Both are whole processes on the offscreen platform,
// run in turns. Also printed: the host without a screen (session, library, DBSync and LibExit), which
// tells the host's and the library's start from the list's show.
#include "bench/common/Alternating.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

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
    std::vector<std::string> hostCommand(bool withList) const
    {
        const char* host = std::getenv("KW_BENCH_ERP_HOST");
        const char* library = std::getenv("KW_BENCH_PEDIDOEXT");
        std::vector<std::string> command{host ? host : KW_ERP_HOST, "--lib", library ? library : KW_PEDIDOEXT, "--db", database, "--offscreen"};
        if (withList)
            command.insert(command.end(), {"--entry", "Ex_F_DigitacaoPedido", "--script", script});
        return command;
    }
};

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int rounds = bench::roundsOption(argc, argv, 15);
    HostFiles files;
    run(files.hostCommand(true));  // makes the demo database before any timed run
    const auto bareWindow = [] { run({KW_BARE_WINDOW}); };
    bench::compare("order list start-up / bare Qt window", rounds, bareWindow, [&] { run(files.hostCommand(true)); }, 2.0);
    bench::compare("host without a screen / bare Qt window", rounds, bareWindow, [&] { run(files.hostCommand(false)); });
    return 0;
}
