SELECT /*PRG# 0263*/ H.ID_HISTORICO_TRANSACAO_CARTAO,
       DECODE(H.OPERACAO, 'A', 'Pré-Autorização Crédito', 'C', 'Cancelamento', 'P', 'Consulta Pré-Autorização',
              'F', 'Consulta Faturamento', 'V', 'Captura de Valor') OPERACAO,
       H.DATA, H.DATA_EVENTO, H.VIGENCIA_AUTORIZACAO, H.VALOR,
       DECODE(H.STATUS, 1, 'Pendente', 2, 'Pago', 3, 'Negado', 4, 'Expirado', 5, 'Cancelado', 6, 'Não Finalizado',
              7, 'Autorizado', 'Chargeback') STATUS,
       M.SIGNIFICADO MOTIVO
  FROM KORVO_VEN.HISTORICO_TRANSACAO_CARTAO H
  LEFT JOIN KORVO_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO M ON M.CODIGO_RESPOSTA = H.MOTIVO
 WHERE H.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
 ORDER BY H.DATA, H.DATA_EVENTO
