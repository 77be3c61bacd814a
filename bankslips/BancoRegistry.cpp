/*
 * Keeps the bank factories in one list, keyed by class name. Registrar fills it, and Criar scans
 * it for an exact, case-sensitive match and calls the factory found, so ChamarBanco gets a new
 * object each time.
 */
#include "bankslips/BancoRegistry.h"

#include "bankslips/BoletoError.h"
#include "bankslips/FieldFormat.h"

#include <utility>
#include <vector>

KW_NS_BEGIN
namespace boleto {

namespace {

std::vector<std::pair<QString, BancoFactory>>& classes() {
    // Built on first use, so a registration made while other static objects are still being
    // constructed finds a live list.
    static std::vector<std::pair<QString, BancoFactory>> registered;
    return registered;
}

}  // namespace

void BancoRegistry::Registrar(const QString& nomeClasse, BancoFactory factory) {
    for (auto& [name, f] : classes())
        if (name == nomeClasse) {
            // Replacing in place keeps the name's position, so Nomes still lists it where it was
            // first registered.
            f = factory;
            return;
        }
    classes().emplace_back(nomeClasse, factory);
}

std::unique_ptr<TkwBancoBase> BancoRegistry::Criar(const QString& nomeClasse) {
    for (const auto& [name, factory] : classes())
        if (name == nomeClasse) return factory();
    return nullptr;
}

QStringList BancoRegistry::Nomes() {
    QStringList names;
    for (const auto& entry : classes()) names << entry.first;
    return names;
}

QString CodigoTresDigitos(const QString& codigo) { return FormatarCampo(codigo, 3, false, u'0'); }

void throwSemClasse(const char* mensagem, const QString& codigo) {
    throw BoletoError(QString::fromUtf8(mensagem).replace(QStringLiteral("%s"), codigo));
}

}  // namespace boleto
KW_NS_END
