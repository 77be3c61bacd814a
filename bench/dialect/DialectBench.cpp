// Translates a long order-list statement of the ERP's dialect and compares the cost with only
// tokenizing it (the least any rewriter must do); prints the translation's cost as a ratio.
#include "bench/common/Alternating.h"
#include "platform/data/sqlite/OracleTranslator.h"
#include "platform/data/sqlite/SqlTokenizer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using namespace kw::data::sqlite;

std::string statement()
{
    const std::string branch =
        "SELECT /*PRG# 0263*/ P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL \"Razão Social\",\n"
        "       NVL(P.DATA_CRIACAO, P.DATA_EMISSAO) DATA, TO_CHAR(P.DATA_EMISSAO, 'DD/MM/YYYY HH24:mi:ss') EMISSAO,\n"
        "       KORVO_VEN.PKG_PEDIDO.VALOR_TOTAL(P.SEQUENCIAL_PEDIDO) / NVL(P.QUANTIDADE, 1) MEDIA,\n"
        "       SUBSTR(KORVO.PKG_KORVO.GET_NO_EMPRESA(P.CODIGO_EMPRESA), 1, 60) || ' - ' || C.CIDADE LOCAL,\n"
        "       COUNT(*) OVER () TOTAL\n"
        "  FROM KORVO_VEN.PEDIDO P\n"
        "  LEFT JOIN KORVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        " WHERE DECODE(:TIPO_DATA, 0, TRUNC(P.DATA_EMISSAO), TRUNC(P.DATA_ENTREGA)) BETWEEN TRUNC(:DATA) AND  TRUNC(:DATA_FINAL)\n"
        "   AND P.USUARIO_CRIACAO = USER AND P.SITUACAO <> '' AND KORVO.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA) = 1\n";
    return branch + " UNION ALL\n" + branch + "/* Clausula ORDER BY */\nORDER BY 2 DESC, 3";
}

const std::string kSql = statement();

constexpr int kRepeats = 200;  // runs per turn: one alone is too short to time

void tokenizeOnly()
{
    for (int i = 0; i < kRepeats; ++i) benchmark::DoNotOptimize(tokenizeSql(kSql));
}

void translate()
{
    for (int i = 0; i < kRepeats; ++i) benchmark::DoNotOptimize(translateOracle(kSql));
}

} // namespace

int main(int argc, char** argv)
{
    std::printf("statement of %zu characters\n", kSql.size());
    bench::compare("translation / tokenizing", bench::roundsOption(argc, argv, 15), tokenizeOnly, translate);
    return 0;
}
