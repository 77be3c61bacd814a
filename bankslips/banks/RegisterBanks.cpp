#include "bankslips/BancoRegistry.h"
#include "bankslips/banks/TkwBanco001.h"
#include "bankslips/banks/TkwBanco004.h"
#include "bankslips/banks/TkwBanco021.h"
#include "bankslips/banks/TkwBanco033.h"
#include "bankslips/banks/TkwBanco104.h"
#include "bankslips/banks/TkwBanco212.h"
#include "bankslips/banks/TkwBanco224.h"
#include "bankslips/banks/TkwBanco237.h"
#include "bankslips/banks/TkwBanco246.h"
#include "bankslips/banks/TkwBanco275.h"
#include "bankslips/banks/TkwBanco329.h"
#include "bankslips/banks/TkwBanco341.h"
#include "bankslips/banks/TkwBanco347.h"
#include "bankslips/banks/TkwBanco356.h"
#include "bankslips/banks/TkwBanco399.h"
#include "bankslips/banks/TkwBanco409.h"
#include "bankslips/banks/TkwBanco422.h"
#include "bankslips/banks/TkwBanco453.h"
#include "bankslips/banks/TkwBanco457.h"
#include "bankslips/banks/TkwBanco479.h"
#include "bankslips/banks/TkwBanco604.h"
#include "bankslips/banks/TkwBanco643.h"
#include "bankslips/banks/TkwBanco653.h"
#include "bankslips/banks/TkwBanco707.h"
#include "bankslips/banks/TkwBanco745.h"
#include "bankslips/banks/TkwBanco748.h"
#include "bankslips/banks/TkwBanco756.h"

KW_NS_BEGIN
namespace boleto {

namespace {

template <class Banco>
void registrar() {
    BancoRegistry::Registrar(Banco().NomeClasse(), [] { return std::unique_ptr<TkwBancoBase>(std::make_unique<Banco>()); });
}

}  // namespace

void registerBanks() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    registrar<TkwBanco707>();
    registrar<TkwBanco237>();
    registrar<TkwBanco001>();
    registrar<TkwBanco004>();
    registrar<TkwBanco275>();
    registrar<TkwBanco356>();
    registrar<TkwBanco033>();
    registrar<TkwBanco341>();
    registrar<TkwBanco453>();
    registrar<TkwBanco422>();
    registrar<TkwBanco399>();
    registrar<TkwBanco479>();
    registrar<TkwBanco409>();
    registrar<TkwBanco347>();
    registrar<TkwBanco653>();
    registrar<TkwBanco745>();
    registrar<TkwBanco748>();
    registrar<TkwBanco756>();
    registrar<TkwBanco104>();
    registrar<TkwBanco246>();
    registrar<TkwBanco212>();
    registrar<TkwBanco643>();
    registrar<TkwBanco224>();
    registrar<TkwBanco021>();
    registrar<TkwBanco604>();
    registrar<TkwBanco329>();
    registrar<TkwBanco457>();
}

}  // namespace boleto
KW_NS_END
