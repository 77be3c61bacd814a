#pragma once
// Helpers of the collection-file tests: sample titles, hand-written records by position, and a
// check that an operation raises the set's exception with a given text.
#include "bankslips/BoletoError.h"
#include "bankslips/TkwCobranca.h"
#include "bankslips/files/FileBanks.h"

#include "tests/support/Printing.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace kwtest {

using namespace kw::boleto;

inline QDateTime dia(int d, int m, int y, int hh = 0, int mm = 0, int ss = 0) {
    return QDateTime(QDate(y, m, d), QTime(hh, mm, ss));
}

inline Currency reais(qint64 cents) { return Currency::fromCents(cents); }

// A record written by hand: pieces at their 1-based positions, which must follow each other with
// no gap, exactly filling the width.
inline QString record(int width, std::initializer_list<std::pair<int, QString>> pieces) {
    QString line;
    for (const auto& [pos, text] : pieces) {
        EXPECT_EQ(pos, line.size() + 1) << "piece at " << pos << " does not follow the previous one";
        line += text;
    }
    EXPECT_EQ(line.size(), width) << "record of the wrong width";
    return line;
}

inline QString sp(int n) { return QString(n, u' '); }
inline QString zeros(int n) { return QString(n, u'0'); }

// A return line built by overwriting positions of a blank line.
class Line {
public:
    explicit Line(int width) : text_(width, u' ') {}
    Line& put(int pos, const QString& text) {
        text_.replace(pos - 1, text.size(), text);
        return *this;
    }
    operator QString() const { return text_; }  // NOLINT
private:
    QString text_;
};

// The payee, payer and amounts of a typical title of the given bank.
inline void preencherTitulo(TkwTitulo& t, const QString& banco) {
    t.Cedente.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Frigorífico Boa Carne Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("654321");
    t.Cedente.ContaBancaria.Banco.SetCodigo(banco);
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("5678");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("0");
    t.SeuNumero = QStringLiteral("DOC-1");
    t.NossoNumero = QStringLiteral("12345678901");
    t.Carteira = QStringLiteral("109");
    t.NumeroDocumento = QStringLiteral("NF123");
    t.DataVencimento = dia(10, 4, 2024);
    t.DataDocumento = dia(15, 3, 2024);
    t.ValorDocumento = reais(123456);
    t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
    t.AceiteDocumento = TAceiteDocumento::adSim;
    t.ValorMoraJuros = reais(41);
    t.ValorAbatimento = reais(1000);
    t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Silva");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua das Flores");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.Complemento = QStringLiteral("Apto 2");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.CEP = QStringLiteral("8801000");
    t.Sacado.Endereco.Cidade = QStringLiteral("Florianópolis");
    t.Sacado.Endereco.Estado = QStringLiteral("S");
}

// A collection of n typical titles of the bank; title i has nosso número 1001 + i.
inline void preencherCobranca(TkwCobranca& c, const QString& banco, int n) {
    c.DataArquivo = dia(15, 3, 2024, 10, 20, 30);
    c.NumeroArquivo = 42;
    for (int i = 0; i < n; ++i) {
        TkwTitulo t;
        preencherTitulo(t, banco);
        t.NossoNumero = QString::number(1001 + i);
        c.Titulos.Add(t);
    }
}

// The lines of a remittance that the bank must write.
inline QStringList gerar(const TkwBancoBase& banco, TkwCobranca& c) {
    QStringList lines;
    EXPECT_TRUE(banco.GerarRemessa(c, lines));
    return lines;
}

class FileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerCollectionFileBanks(); }
};

}  // namespace kwtest

// Expects statement to raise BoletoError whose message contains text.
#define EXPECT_BOLETO_ERROR(statement, text)                                                         \
    do {                                                                                             \
        try {                                                                                        \
            statement;                                                                               \
            ADD_FAILURE() << "no error raised; expected: " << QString(text).toStdString();           \
        } catch (const kw::boleto::BoletoError& e__) {                                               \
            EXPECT_TRUE(e__.message().contains(QString(text))) << e__.what();                        \
        }                                                                                            \
    } while (false)
