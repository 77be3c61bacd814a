// erp-db: makes and queries the ERP database stand-in from the command line.
#include "tools/erp-db/ErpDbCommands.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    return erpdb::run(args, std::cin, std::cout, std::cerr);
}
