/*
 * Enters the rule class of each supported bank in BancoRegistry, once per run of the program. The
 * calls are explicit and not left to static initialisers, so the linker keeps every bank class and
 * the moment of registration is known. It has to run before a title asks for its check digit or
 * bar code through the registry.
 */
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

void registerBanks() {
    // The flag is raised before the first entry, so repeated calls do nothing, and a call that
    // fails midway is not retried by the next one. The first call must finish before another
    // thread calls this.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Only the class is named here; the bank code comes from the class itself, as TkwBanco001
    // passes "001" to its base. A bank added to this set needs its include and a line here.
    BancoRegistry::Registrar<TkwBanco707>();
    BancoRegistry::Registrar<TkwBanco237>();
    BancoRegistry::Registrar<TkwBanco001>();
    BancoRegistry::Registrar<TkwBanco004>();
    BancoRegistry::Registrar<TkwBanco275>();
    BancoRegistry::Registrar<TkwBanco356>();
    BancoRegistry::Registrar<TkwBanco033>();
    BancoRegistry::Registrar<TkwBanco341>();
    BancoRegistry::Registrar<TkwBanco453>();
    BancoRegistry::Registrar<TkwBanco422>();
    BancoRegistry::Registrar<TkwBanco399>();
    BancoRegistry::Registrar<TkwBanco479>();
    BancoRegistry::Registrar<TkwBanco409>();
    BancoRegistry::Registrar<TkwBanco347>();
    BancoRegistry::Registrar<TkwBanco653>();
    BancoRegistry::Registrar<TkwBanco745>();
    BancoRegistry::Registrar<TkwBanco748>();
    BancoRegistry::Registrar<TkwBanco756>();
    BancoRegistry::Registrar<TkwBanco104>();
    BancoRegistry::Registrar<TkwBanco246>();
    // Registration goes by class, so bank 246 has its own line although it prints its slips like
    // this one.
    BancoRegistry::Registrar<TkwBanco212>();
    BancoRegistry::Registrar<TkwBanco643>();
    BancoRegistry::Registrar<TkwBanco224>();
    BancoRegistry::Registrar<TkwBanco021>();
    BancoRegistry::Registrar<TkwBanco604>();
    BancoRegistry::Registrar<TkwBanco329>();
    BancoRegistry::Registrar<TkwBanco457>();
}

}  // namespace boleto
KW_NS_END
