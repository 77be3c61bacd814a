/*
 * Holds the helpers that the bank layouts share: turning model values into field text and back,
 * and building error messages that name the title concerned. Both error builders go through
 * formatarMensagem and end in a BoletoError.
 */
#include "bankslips/files/CnabFields.h"

#include "bankslips/BoletoError.h"

KW_NS_BEGIN
namespace boleto {

// The two blanks are added even when a part is empty, so a missing number leaves two blanks in a
// row.
QString linhaEndereco(const TkwEndereco& e) {
    return e.Rua + u' ' + e.Numero + u' ' + e.Complemento;
}

QString codigoInscricao2(TTipoInscricao tipo) {
    switch (tipo) {
    case TTipoInscricao::tiPessoaFisica: return QStringLiteral("01");
    case TTipoInscricao::tiPessoaJuridica: return QStringLiteral("02");
    case TTipoInscricao::tiOutro: break;
    }
    return QStringLiteral("03");
}

TTipoInscricao inscricaoLida(const QString& code) {
    if (code == u"01" || code == u"1") return TTipoInscricao::tiPessoaFisica;
    if (code == u"02" || code == u"2") return TTipoInscricao::tiPessoaJuridica;
    return TTipoInscricao::tiOutro;
}

QString formatarMensagem(const char* mensagem, std::initializer_list<QString> args) {
    QString text = QString::fromUtf8(mensagem);
    qsizetype from = 0;
    for (const QString& arg : args) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"), from);
        if (at < 0) break;
        text.replace(at, 2, arg);
        // The search resumes after the inserted text, so a "%s" inside an argument is never filled
        // in. With the message "%s: %s" and the arguments "a%s" and "b", the result is "a%s: b".
        // Arguments beyond the last marker are ignored, and markers without an argument stay in
        // the text.
        from = at + arg.size();
    }
    return text;
}

QString codigoOcorrenciaRemessa(std::initializer_list<CodigoEscrito<TTipoOcorrencia>> tabela, const TkwTitulo& t) {
    if (auto code = codigoDe(tabela, t.TipoOcorrencia)) return *code;
    throw BoletoError(formatarMensagem("Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s",
                                       {t.NossoNumero, t.SeuNumero}));
}

// Keeps the original message as the last argument, so the reader sees both which title failed and
// why.
void throwTituloError(const TkwTitulo& t, const BoletoError& e) {
    throw BoletoError(formatarMensagem("Título (Nosso número: %s / Seu número: %s): %s",
                                       {t.NossoNumero, t.SeuNumero, e.message()}));
}

}  // namespace boleto
KW_NS_END
