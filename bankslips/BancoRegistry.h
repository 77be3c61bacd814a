#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

#include <QString>
#include <QStringList>

#include <memory>

KW_NS_BEGIN
namespace boleto {

using BancoFactory = std::unique_ptr<TkwBancoBase> (*)();

// The registry of bank classes by class name ("TkwBanco" + three-digit code), one per library.
class BancoRegistry {
public:
    // Registers (or replaces) the class under that name.
    static void Registrar(const QString& nomeClasse, BancoFactory factory);
    // Registers (or replaces) the bank class Banco under its own class name.
    template <class Banco>
    static void Registrar() {
        Registrar(Banco().NomeClasse(), [] { return std::unique_ptr<TkwBancoBase>(std::make_unique<Banco>()); });
    }
    // A fresh instance of the class, or null when no class has that name.
    static std::unique_ptr<TkwBancoBase> Criar(const QString& nomeClasse);
    // Registered class names, in registration order.
    static QStringList Nomes();
};

// Registers the 27 bank classes; the library calls it at load. A second call does nothing.
void registerBanks();

// The three-digit code of a bank code as the dispatch uses it: trimmed, upper-cased, the rightmost
// three characters, "0" in front.
QString CodigoTresDigitos(const QString& codigo);

[[noreturn]] void throwSemClasse(const char* mensagem, const QString& codigo);

// The bank call: a fresh instance of "TkwBanco" + code (or BoletoError with semClasse, "%s" being
// the code) runs op and is freed, also when op raises.
template <class Op>
auto ChamarBanco(const QString& codigo, const char* semClasse, Op&& op) {
    const QString code = CodigoTresDigitos(codigo);
    const std::unique_ptr<TkwBancoBase> banco = BancoRegistry::Criar(QStringLiteral("TkwBanco") + code);
    if (!banco) throwSemClasse(semClasse, code);
    return op(*banco);
}

}  // namespace boleto
KW_NS_END
