/*
 * Defines the closed sets of values that titles and collections use for parties, documents, slips,
 * files and events. No enumerator has an explicit number, so its position alone fixes its ordinal.
 * Inserting, removing or sorting entries would shift every later value and break the mappings
 * built on them; a new entry belongs at the end of its list.
 */
#pragma once
#include "platform/common/Namespace.h"

KW_NS_BEGIN
namespace boleto {

// The enumerations of the title model; the ordinals (declaration order from 0) are part of the
// model: the collection files map them to bank codes.

enum class TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
// Yes comes first here and in the next two enumerations, so yes is 0 and no is 1, the reverse of a
// bool converted to int.
enum class TAceiteDocumento { adSim, adNao };
enum class TImprimeComprovanteEntrega { aSim, aNao };
enum class TImprimeFichaRegistro { tSim, tNao };
// The two reissue values follow the two issue values, so testing for ebBancoEmite alone does not
// cover ebBancoReemite.
enum class TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
// A zero value means laCNAB240, while a new TkwCobranca starts with laCNAB400.
enum class TLayoutArquivo { laCNAB240, laCNAB400, laOutro };
// The test forms lie two ordinals after their normal ones: tmRemessa is 0 and tmRemessaTeste 2,
// tmRetorno 1 and tmRetornoTeste 3.
enum class TTipoMovimento { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

// The kind of document behind a title.
enum class TEspecieDocumento {
    // The list looks alphabetical, but a new kind goes after edWarrant (30), not in its
    // alphabetical place.
    edAluguel, edApoliceSeguro, edCheque, edContrato, edContribuicaoConfederativa, edCosseguros,
    edDividaAtivaEstado, edDividaAtivaMunicipio, edDividaAtivaUniao, edDuplicataMercantil,
    edDuplicataMercantialIndicacao, edDuplicataRural, edDuplicataServico, edDuplicataServicoIndicacao,
    edFatura, edLetraCambio, edMensalidadeEscolar, edNotaCreditoComercial, edNotaCreditoExportacao,
    edNotaCreditoIndustrial, edNotaCreditoRural, edNotaDebito, edNotaPromissoria, edNotaPromissoriaRural,
    // The catch-all edOutros sits at 25, inside the list, so neither the zero value nor the last
    // one means "other".
    edNotaSeguro, edOutros, edParcelaConsorcio, edRecibo, edTriplicataMercantil, edTriplicataServico,
    edWarrant,
};

// The instruction sent with a title (toRemessa...) or the event a return file reports (toRetorno...).
enum class TTipoOcorrencia {
    // Instructions take ordinals 0 to 13 and return events start at 14, so even an instruction
    // added after toRemessaOutrasOcorrencias would shift every event.
    toRemessaRegistrar, toRemessaBaixar, toRemessaDebitarEmConta, toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento, toRemessaConcederDesconto, toRemessaCancelarDesconto,
    toRemessaAlterarVencimento, toRemessaProtestar, toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros, toRemessaAlterarNomeEnderecoSacado, toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias,
    toRetornoRegistroConfirmado, toRetornoRegistroRecusado, toRetornoComandoRecusado, toRetornoLiquidado,
    toRetornoLiquidadoEmCartorio, toRetornoLiquidadoParcialmente, toRetornoLiquidadoSaldoRestante,
    toRetornoLiquidadoSemRegistro, toRetornoLiquidadoPorConta, toRetornoBaixaSolicitada, toRetornoBaixado,
    toRetornoBaixadoPorDevolucao, toRetornoBaixadoFrancoPagamento, toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar, toRetornoBaixaOuLiquidacaoEstornada, toRetornoTituloEmSer,
    // Several changes have two events, one for the instruction being received and one for the
    // change being made. Here they are 31 and 32, and only the second says the rebate was granted.
    toRetornoRecebimentoInstrucaoConcederAbatimento, toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento, toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto, toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto, toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados, toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento, toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada, toRetornoAlteracaoDadosBaixa, toRetornoRecebimentoInstrucaoProtestar,
    toRetornoProtestado, toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, toRetornoDebitoEmConta,
    // Name and address changes are reported separately here, although
    // toRemessaAlterarNomeEnderecoSacado requests both in one instruction.
    toRetornoRecebimentoInstrucaoAlterarNomeSacado, toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio, toRetornoRetiradoDeCartorio, toRetornoRecebimentoInstrucaoDispensarJuros,
    toRetornoJurosDispensados, toRetornoManutencaoTituloVencido,
    toRetornoRecebimentoInstrucaoAlterarTipoCobranca, toRetornoTipoCobrancaAlterado,
    toRetornoDespesasProtesto, toRetornoDespesasSustacaoProtesto, toRetornoDebitoCustasAntecipadas,
    toRetornoCustasCartorioDistribuidor, toRetornoCustasEdital, toRetornoProtestoOuSustacaoEstornado,
    // The catch-all event is the last ordinal, 70. A new event goes after it, since keeping it
    // last would change its number.
    toRetornoDebitoTarifas, toRetornoAcertoDepositaria, toRetornoOutrasOcorrencias,
};

}  // namespace boleto
KW_NS_END
